// The canvas's size as the program sets it (a library of the link, in place
// of Emscripten's own). Each change of a WebGL canvas's width or height makes
// its drawing buffer anew, which at a phone's resolution is the dearest step
// of the start-up. The page makes the context once, early, at the canvas's
// final size (web/page.js); so a size the canvas has already is not set again,
// and SDL's probe, 1 x 1 to see whether the page's style sizes the canvas
// (the page's style always does), does not touch the drawing buffer.
mergeInto(LibraryManager.library, {
  emscripten_set_canvas_element_size__deps: ['$JSEvents', '$findCanvasEventTarget'],
  emscripten_set_canvas_element_size__sig: 'iiii',
  emscripten_set_canvas_element_size: function(target, width, height) {
    var canvas = findCanvasEventTarget(target);
    if (!canvas) return -4;  // EMSCRIPTEN_RESULT_UNKNOWN_TARGET
    if (width === 1 && height === 1 && canvas.width > 1 && canvas.height > 1) return 0;
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    return 0;  // EMSCRIPTEN_RESULT_SUCCESS
  },
});
