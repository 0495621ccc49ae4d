// The map page: the station's map files, its stations, tracks, courses and
// direction-finding lines, drawn on a canvas; dragged to pan, the wheel or
// the buttons to zoom. Kept up to date by the station's live updates.
'use strict';
const canvas = document.getElementById('map');
const ctx = canvas.getContext('2d');
// The screen's colours by number, as the map files' pen codes give them.
const EGA = ['#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500', '#aaaaaa',
  '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55', '#ffffff'];
const view = { lat: 38.9, lon: -76.5, rangeMiles: 64 };  // centre; half the height in statute miles
let stations = [], tracks = { features: [] }, mapList = [], clock = null, home = null;
const mapData = new Map();   // list index -> GeoJSON, once fetched
const firstSeen = new Map(); // call -> when this page first had it (ms since the epoch)

function pixelsPerDegree() { return (canvas.height / 2) / (view.rangeMiles / 69.05); }
function project(lon, lat) {
  const k = pixelsPerDegree();
  const c = Math.cos(view.lat * Math.PI / 180);
  return [canvas.width / 2 + (lon - view.lon) * k * c, canvas.height / 2 - (lat - view.lat) * k];
}
function unproject(x, y) {
  const k = pixelsPerDegree();
  const c = Math.cos(view.lat * Math.PI / 180);
  return [view.lon + (x - canvas.width / 2) / (k * c), view.lat - (y - canvas.height / 2) / k];
}

// The map the station itself would show: the last listed map whose square
// holds the whole view (the list runs from the largest to the smallest),
// and the first (largest) map beneath it.
function mapsForView() {
  const halfDeg = view.rangeMiles / 69.05;
  let best = null;
  for (const m of mapList) {
    const half = m.range / 60;
    if (Math.abs(view.lat - m.lat) + halfDeg <= half && Math.abs(view.lon - m.lon) * Math.cos(m.lat * Math.PI / 180) + halfDeg <= half * 1.4)
      best = m;
  }
  const chosen = mapList.length ? [mapList[0]] : [];
  if (best && best !== mapList[0]) chosen.push(best);
  return chosen;
}

async function ensureMap(m) {
  if (mapData.has(m.index)) return;
  mapData.set(m.index, null);
  mapData.set(m.index, await Zolt.json('api/maps/' + m.index));
  draw();
}

function age(st) {
  if (!st.heard || !clock) return 'old';
  const hours = (clock - Date.parse(st.heard)) / 3600e3;
  return hours <= 2 ? 'fresh' : hours <= 24 ? 'old' : 'stale';
}
function colourClass(st) {
  if (st.row === 0) return 'own';
  if (st.object) return 'object';
  return age(st);
}
const CLASS_COLOUR = { own: '#ffff55', object: '#ff55ff', fresh: '#ff5555', old: '#aaaaaa', stale: '#555555' };

function drawMapFeatures(geo) {
  for (const f of geo.features) {
    const g = f.geometry;
    if (g.type === 'LineString') {
      ctx.strokeStyle = EGA[f.properties.pen & 15] || '#555555';
      ctx.beginPath();
      g.coordinates.forEach(([lon, lat], i) => { const [x, y] = project(lon, lat); i ? ctx.lineTo(x, y) : ctx.moveTo(x, y); });
      ctx.stroke();
    } else if (g.type === 'Point' && f.properties.label && view.rangeMiles <= f.properties.maxRange) {
      const [x, y] = project(g.coordinates[0], g.coordinates[1]);
      ctx.fillStyle = '#55ffff';
      ctx.fillText(f.properties.label, x, y);
    }
  }
}

// A short course vector, longer for a faster station, as on the station's
// own map; a bearing line well across the view.
function drawStation(st) {
  if (st.lat === null || st.killed) return;
  const [x, y] = project(st.lon, st.lat);
  const colour = CLASS_COLOUR[colourClass(st)];
  ctx.strokeStyle = colour;
  ctx.fillStyle = colour;
  if (st.course !== null && st.speed) {
    const len = Math.min(40, 10 + st.speed / 2);
    const a = st.course * Math.PI / 180;
    ctx.beginPath(); ctx.moveTo(x, y); ctx.lineTo(x + len * Math.sin(a), y - len * Math.cos(a)); ctx.stroke();
  }
  if (st.bearing !== null) {
    const a = st.bearing * Math.PI / 180, len = canvas.width;
    ctx.save();
    ctx.setLineDash(st.quality >= 5 ? [] : st.quality >= 3 ? [8, 4] : [2, 4]);
    ctx.strokeStyle = '#55ff55';
    ctx.beginPath(); ctx.moveTo(x, y); ctx.lineTo(x + len * Math.sin(a), y - len * Math.cos(a)); ctx.stroke();
    ctx.restore();
  }
  ctx.beginPath(); ctx.arc(x, y, 4, 0, 2 * Math.PI); ctx.fill();
  ctx.fillStyle = '#ffffff';
  ctx.fillText(st.symbol.slice(1), x - 3, y + 4);
  ctx.fillStyle = colour;
  ctx.fillText(st.call, x + 7, y - 5);
}

function drawTracks() {
  ctx.save();
  ctx.setLineDash([3, 3]);
  for (const f of tracks.features) {
    const c = f.geometry.coordinates;
    if (c.length < 2) continue;
    ctx.strokeStyle = '#aa00aa';
    ctx.beginPath();
    c.forEach(([lon, lat], i) => { const [x, y] = project(lon, lat); i ? ctx.lineTo(x, y) : ctx.moveTo(x, y); });
    ctx.stroke();
  }
  ctx.restore();
}

function draw() {
  const w = canvas.clientWidth, h = canvas.clientHeight;
  if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; }
  ctx.fillStyle = '#000'; ctx.fillRect(0, 0, w, h);
  ctx.font = '12px monospace';
  ctx.lineWidth = 1;
  for (const m of mapsForView()) {
    const geo = mapData.get(m.index);
    if (geo) drawMapFeatures(geo); else ensureMap(m);
  }
  drawTracks();
  for (const st of stations) drawStation(st);
  document.getElementById('range').textContent = '|<-- ' + Math.round(view.rangeMiles * 100) / 100 + ' statute mi -->|';
}

function listStations() {
  const ul = document.getElementById('stations');
  ul.replaceChildren();
  const now = Date.now();
  for (const st of stations) {
    if (!firstSeen.has(st.call)) firstSeen.set(st.call, now);
    const li = Zolt.element('li', colourClass(st));
    li.dataset.call = st.call;
    li.dataset.seen = firstSeen.get(st.call);
    li.dataset.lat = st.lat === null ? '' : st.lat;
    li.dataset.lon = st.lon === null ? '' : st.lon;
    li.append(Zolt.element('span', 'sym', st.symbol), st.call + ' ' + st.comment);
    li.title = (st.heard || '') + ' ' + st.comment;
    if (st.lat !== null) li.onclick = () => { view.lat = st.lat; view.lon = st.lon; draw(); };
    ul.append(li);
  }
  document.getElementById('count').textContent = '(' + stations.length + ')';
  document.body.dataset.version = stations.version || '';
}

function update(u) {
  Zolt.header(u.view);
  clock = Date.parse(u.view.clock + 'Z') - u.view.utcOffset * 3600e3;
  if (!home) {
    home = { lat: u.view.centreLat, lon: u.view.centreLon, rangeMiles: u.view.range };
    Object.assign(view, home);
  }
  stations = u.stations;
  tracks = u.tracks;
  listStations();
  document.body.dataset.version = u.version;
  draw();
}

function zoom(factor, cx, cy) {
  const [lon, lat] = unproject(cx, cy);
  view.rangeMiles = Math.min(8000, Math.max(0.25, view.rangeMiles * factor));
  const [lon2, lat2] = unproject(cx, cy);
  view.lon += lon - lon2; view.lat += lat - lat2;
  draw();
}

let drag = null;
canvas.addEventListener('mousedown', (e) => { drag = [e.clientX, e.clientY]; canvas.style.cursor = 'grabbing'; });
window.addEventListener('mouseup', () => { drag = null; canvas.style.cursor = 'grab'; });
window.addEventListener('mousemove', (e) => {
  if (!drag) return;
  const k = pixelsPerDegree(), c = Math.cos(view.lat * Math.PI / 180);
  view.lon -= (e.clientX - drag[0]) / (k * c);
  view.lat += (e.clientY - drag[1]) / k;
  drag = [e.clientX, e.clientY];
  draw();
});
canvas.addEventListener('wheel', (e) => { e.preventDefault(); zoom(e.deltaY > 0 ? 2 : 0.5, e.offsetX, e.offsetY); }, { passive: false });
document.getElementById('zoomIn').onclick = () => zoom(0.5, canvas.width / 2, canvas.height / 2);
document.getElementById('zoomOut').onclick = () => zoom(2, canvas.width / 2, canvas.height / 2);
document.getElementById('home').onclick = () => { if (home) { Object.assign(view, home); draw(); } };
window.addEventListener('resize', draw);

(async () => {
  mapList = await Zolt.json('api/maps');
  draw();
  Zolt.live(update, Zolt.liveStatus);
})();
