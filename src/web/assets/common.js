// Shared by the pages of the station's web view: the token the page was
// opened with goes with every request, and the live updates arrive here.
'use strict';
const Zolt = (() => {
  const token = new URLSearchParams(location.search).get('token');
  const q = token ? '?token=' + encodeURIComponent(token) : '';
  function url(path) { return path + q; }
  async function json(path) {
    const r = await fetch(url(path), { cache: 'no-store' });
    if (!r.ok) throw new Error(path + ': ' + r.status);
    return r.json();
  }
  // Every update of the station, as it happens; `status` shows whether the
  // page is connected.
  function live(onUpdate, status) {
    const source = new EventSource(url('api/events'));
    source.onmessage = (e) => { status && status('live'); onUpdate(JSON.parse(e.data)); };
    source.onerror = () => { status && status('reconnecting'); };
    return source;
  }
  function keepToken() {
    for (const a of document.querySelectorAll('a[href]')) {
      const h = a.getAttribute('href');
      if (!h.includes(':') && token) a.setAttribute('href', h + q);
    }
  }
  function text(el, t) { el.textContent = t; return el; }
  function element(tag, cls, t) {
    const el = document.createElement(tag);
    if (cls) el.className = cls;
    if (t !== undefined) el.textContent = t;
    return el;
  }
  function header(view) {
    const call = document.getElementById('call');
    const clock = document.getElementById('clock');
    if (call) text(call, view.call || 'ZOLT');
    if (clock) text(clock, (view.clock || '').replace('T', ' '));
  }
  function liveStatus(state) {
    const el = document.getElementById('live');
    if (el) { el.textContent = state; el.className = state === 'live' ? 'live' : 'down'; }
  }
  document.addEventListener('DOMContentLoaded', keepToken);
  return { url, json, live, element, header, liveStatus };
})();
