// The live screen: the picture is fetched again after every update.
'use strict';
let shown = 0;
Zolt.live((u) => {
  Zolt.header(u.view);
  if (u.version === shown) return;
  shown = u.version;
  document.getElementById('screen').src = Zolt.url('screen.png') + (location.search ? '&' : '?') + 'v=' + u.version;
}, Zolt.liveStatus);
