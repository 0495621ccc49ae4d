// The list screens as tables, sortable by any column, and the message window.
'use strict';
const TABLES = [
  ['positions', 'Positions'], ['latest', 'Latest'], ['all', 'All'], ['heard', 'When heard'],
  ['digipeaters', 'Digipeaters'], ['messages', 'Messages'], ['mail', 'Mail'],
];
let current = new URLSearchParams(location.search).get('table') || 'positions';
let data = {};
let sortKey = null, sortUp = true;

function cell(v) {
  if (v === null || v === undefined) return '';
  if (typeof v === 'boolean') return v ? 'yes' : '';
  return String(v);
}

function compare(a, b) {
  const x = a[sortKey], y = b[sortKey];
  if (typeof x === 'number' && typeof y === 'number') return x - y;
  return cell(x).localeCompare(cell(y));
}

function drawTabs() {
  const tabs = document.getElementById('tabs');
  tabs.replaceChildren();
  for (const [name, title] of TABLES) {
    const b = Zolt.element('button', name === current ? 'here' : '', title);
    b.dataset.table = name;
    b.onclick = () => { current = name; sortKey = null; drawTabs(); drawTable(); };
    tabs.append(b);
  }
  document.getElementById('csv').setAttribute('href', Zolt.url('api/tables/' + current + '.csv'));
}

function drawTable() {
  const rows = (data[current] || []).slice();
  const keys = [];
  for (const r of rows) for (const k of Object.keys(r)) if (!keys.includes(k)) keys.push(k);
  if (sortKey) { rows.sort(compare); if (!sortUp) rows.reverse(); }
  const table = Zolt.element('table');
  table.id = 'table-' + current;
  const head = Zolt.element('tr');
  for (const k of keys) {
    const th = Zolt.element('th', k === sortKey ? (sortUp ? 'up' : 'down') : '', k);
    th.onclick = () => { sortUp = sortKey === k ? !sortUp : true; sortKey = k; drawTable(); };
    head.append(th);
  }
  table.append(head);
  for (const r of rows) {
    const tr = Zolt.element('tr');
    for (const k of keys) tr.append(Zolt.element('td', '', cell(r[k])));
    table.append(tr);
  }
  document.getElementById('table').replaceChildren(table);
}

function drawWindow(messages) {
  const w = document.getElementById('window');
  w.replaceChildren();
  for (const m of messages) w.append(Zolt.element('div', m.direction, m.window));
  if (!messages.length) w.append(Zolt.element('div', '', '(no messages)'));
}

async function refresh() {
  data = await Zolt.json('api/tables');
  drawTable();
  drawWindow(data.messages || []);
}

let shown = 0;
drawTabs();
refresh();
Zolt.live((u) => {
  Zolt.header(u.view);
  if (u.version === shown) return;
  shown = u.version;
  refresh();
}, Zolt.liveStatus);
