// The page around the game: the Emscripten module's settings, audio started
// by the first touch, the back gesture kept inside the page, and the offline
// cache. (The browser test's hooks come with the test build's program:
// src/platform/web/test_hooks.js.)
"use strict";
performance.mark("ls-page");

var statusText = document.getElementById("status");
var ended = document.getElementById("ended");
var canvas = document.getElementById("canvas");

function showStatus(text) {
  statusText.textContent = text;
  statusText.style.display = text ? "block" : "none";
}

// "Loading…" is shown only when the start takes a while (a slow network or
// phone): a quick start goes from the start-up picture straight to the game
// without the notice flashing up in between, and the page lays out no text
// for it before it measures the canvas (each face of a font the page uses is
// looked up from the system while the layout waits).
var loadingNotice = setTimeout(function () {
  if (!Module.firstFrameMs && statusText.style.display === "none") showStatus("Loading…");
}, 1000);

// The program's code is compiled as it arrives, from the start of the page
// (index.html asks for it and for the data file at once) rather than once
// the Emscripten script has run; the script then only instantiates it.
function compileFromBytes() {
  return fetch("layer_solitaire.wasm", { credentials: "same-origin" }).then(function (response) {
    if (!response.ok) throw new Error("layer_solitaire.wasm: HTTP " + response.status);
    return response.arrayBuffer();
  }).then(function (bytes) { return WebAssembly.compile(bytes); });
}
var compiled = null;
if (window.WebAssembly && WebAssembly.compileStreaming && window.fetch) {
  // A server that sends the code as another type than application/wasm
  // refuses streaming: the bytes are compiled whole then.
  compiled = WebAssembly.compileStreaming(fetch("layer_solitaire.wasm", { credentials: "same-origin" }))
    .catch(compileFromBytes);
} else if (window.WebAssembly && window.fetch) {
  compiled = compileFromBytes();
}

// The canvas stays hidden until the game's first frame: the browser would
// otherwise put the empty canvas of a phone's screen on the page with every
// frame it shows before then, which at this size delays the program's start.
canvas.style.visibility = "hidden";

// The GL context is made here, at the canvas's final size (as SDL sets it:
// the CSS size at the device's pixel ratio), while the program's code is
// still on its way: making the drawing buffer of a phone's screen is the
// dearest step of the start-up, and a later change of the canvas's size makes
// it anew (web/canvas_size.js keeps the program from doing so). The context
// asks the browser to keep the drawing buffer across frames, so that a frame
// redraws only what changed; the program's own request for a context then
// gets this one. Without it ("?fbo"), the program keeps its picture in a
// framebuffer object and copies it to the screen each frame, which costs
// more. The other attributes are those the program asks for: no alpha,
// depth, no stencil, no multisampling.
// A context lost before the program listens (a loaded phone, a page sent to
// the background while it loads) must still come back: the browser restores
// only a context whose loss was taken.
canvas.addEventListener("webglcontextlost", function (e) { e.preventDefault(); }, false);
if (!/[?&]fbo(&|$)/.test(location.search)) {
  try {
    var box = canvas.getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    if (box.width >= 1 && box.height >= 1) {
      canvas.width = Math.floor(box.width * ratio);
      canvas.height = Math.floor(box.height * ratio);
    }
    var attributes = { alpha: false, depth: true, stencil: false, antialias: false,
                       premultipliedAlpha: true, preserveDrawingBuffer: true };
    canvas.getContext("webgl", attributes) || canvas.getContext("experimental-webgl", attributes);
    performance.mark("ls-context");
  } catch (e) {
    // The program reports a missing context itself.
  }
}

var Module = {
  canvas: canvas,
  instantiateWasm: compiled && function (imports, receive) {
    compiled.then(function (module) {
      return WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); });
    }).catch(function (e) {
      Module.printErr("Layer Solitaire cannot start: " + e);
    });
    return {};  // the exports come later, to receive
  },
  // "?fullredraw" draws every frame whole, as the window build's
  // LS_FULL_REDRAW=1 does (bench/web_vs_native.sh compares the ways).
  preRun: [function () {
    performance.mark("ls-loaded");  // the code and the data file
    if (/[?&]fullredraw(&|$)/.test(location.search)) ENV.LS_FULL_REDRAW = "1";
  }],
  print: function (text) { console.log(text); },
  printErr: function (text) {
    console.warn(text);
    if (text.indexOf("cannot start") >= 0) {
      Module.startFailure = text;
      showStatus(text);
    }
  },
  // No setStatus: with one, Emscripten starts main from a timer rather than
  // at once. The page's "Loading…", once shown, stays until the first frame
  // or a failure.
  onAbort: function () { showStatus("Layer Solitaire stopped. Reload the page to start again."); },
  // Milliseconds from the start of the page load to the first drawn frame,
  // and to the browser's next animation frame, once it has shown it.
  onFirstFrame: function () {
    Module.firstFrameMs = performance.now();
    performance.mark("ls-first-frame");
    canvas.style.visibility = "";
    clearTimeout(loadingNotice);
    showStatus("");
    requestAnimationFrame(function () {
      Module.firstFrameShownMs = performance.now();
      performance.mark("ls-first-frame-shown");
    });
  },
  // The back key on the menu ends the game, as it closes the app on a phone.
  onGameEnded: function () {
    Module.gameEnded = true;
    ended.style.display = "block";
  },
};

ended.querySelector("button").addEventListener("click", function () { location.reload(); });
canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });

// Browsers start sound only from a user's gesture. SDL makes its AudioContext
// on the first sound, outside any gesture, and closes it when the game has
// been quiet a while; so each touch makes sure there is one, running, for SDL
// to take.
function wakeAudio() {
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return;
  var sdl = Module.SDL2 || (Module.SDL2 = {});
  if (!sdl.audioContext) sdl.audioContext = new Context();
  if (sdl.audioContext.state === "suspended") sdl.audioContext.resume();
}
["touchend", "mousedown", "keydown"].forEach(function (type) {
  window.addEventListener(type, wakeAudio, { capture: true, passive: true });
});

// The phone's back gesture goes back in the page's history. An extra entry
// on top of the page catches it: going back to the page's own entry is the
// game's back key, and the entry is put back at once.
var backArmed = false;
function armBack() {
  if (backArmed || Module.gameEnded) return;
  history.pushState({ layerSolitaire: "game" }, "");
  backArmed = true;
}
window.addEventListener("popstate", function () {
  if (!backArmed) return;
  backArmed = false;
  if (Module.gameEnded) return;
  if (Module._ls_back_key) Module._ls_back_key();
  armBack();
});
armBack();
// Some browsers skip history entries made without a user's gesture; a touch
// puts one back if it is missing.
["touchend", "mousedown", "keydown"].forEach(function (type) {
  window.addEventListener(type, armBack, { capture: true, passive: true });
});

// The scene the game shows ("MainGame" while a level is played); null until
// the program runs.
function currentScene() {
  if (!Module.calledRun || !Module._ls_page_scene) return null;
  return Module.ccall("ls_page_scene", "string", [], []);
}

// Asks the browser to keep the records under storage pressure.
if (navigator.storage && navigator.storage.persist) {
  navigator.storage.persist().catch(function () {});
}

// The service worker keeps the game's files, so that it starts offline.
// A new build installs a new copy while the page runs the old one; once the
// new copy has taken over, the page starts again on it, but not in the middle
// of a level: then it waits until the player leaves the level.
if ("serviceWorker" in navigator) {
  var startedFromCopy = !!navigator.serviceWorker.controller;
  var reloadWhenFree = function () {
    if (currentScene() === "MainGame") {
      setTimeout(reloadWhenFree, 1000);
      return;
    }
    location.reload();
  };
  navigator.serviceWorker.addEventListener("controllerchange", function () {
    if (!startedFromCopy) return;  // the first copy, on the first visit
    startedFromCopy = false;
    reloadWhenFree();
  });
  window.addEventListener("load", function () {
    navigator.serviceWorker.register("sw.js").catch(function (e) {
      console.warn("Offline copy unavailable: " + e);
    });
  });
}
