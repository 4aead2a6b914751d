// Runtime functions that SDL's emscripten code calls from its inline JavaScript. Emscripten's
// own SDL port declares them; a build of SDL from its source needs them declared here.
mergeInto(LibraryManager.library, {
  web_sdl_runtime__deps: ["$autoResumeAudioContext", "$dynCall"],
  web_sdl_runtime: function () {},
});
