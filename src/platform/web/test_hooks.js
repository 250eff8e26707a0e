// The test build's side of the page's read-only hooks (test_hooks.cpp), put
// after the program's script by the link (--post-js): window.layerSolitaire,
// which the browser test and the browser benchmark read. Positions are in the
// page's CSS pixels (the canvas lies inside the screen's safe area, so its
// top-left need not be the page's); a coordinate the engine cannot give is
// null. The player's build has none of this.
"use strict";
(function () {
  var canvas = Module.canvas;

  function call(name, types, args) {
    if (!Module.calledRun) return null;
    return JSON.parse(Module.ccall(name, "string", types, args));
  }

  function scale() {
    var box = canvas.getBoundingClientRect();
    return { x: canvas.width / box.width, y: canvas.height / box.height, h: canvas.height, left: box.left, top: box.top };
  }

  function divide(v, by) { return v === null ? null : v / by; }
  function along(v, by, from) { return v === null ? null : from + v / by; }

  window.layerSolitaire = {
    ready: function () { return !!Module.firstFrameMs; },
    firstFrameMs: function () { return Module.firstFrameMs || 0; },
    firstFrameShownMs: function () { return Module.firstFrameShownMs || 0; },
    state: function () { return call("ls_hook_state", [], []); },
    uiRect: function (path) {
      var r = call("ls_hook_ui_rect", ["string"], [path]);
      if (!r) return null;
      var s = scale();
      var top = r.y === null || r.h === null ? null : s.top + (s.h - r.y - r.h) / s.y;
      return { x: along(r.x, s.x, s.left), y: top, w: divide(r.w, s.x), h: divide(r.h, s.y), shown: r.shown };
    },
    objects: function (prefix, camera) {
      var list = call("ls_hook_objects", ["string", "string"], [prefix, camera]) || [];
      var s = scale();
      return list.map(function (o) {
        return { name: o.name, x: along(o.x, s.x, s.left), y: o.y === null ? null : s.top + (s.h - o.y) / s.y, depth: o.depth };
      });
    },
  };
})();
