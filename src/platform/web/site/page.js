// The page's own screens, drawn over the game's canvas where the game itself cannot be there:
// the saves are held by another tab, the game was closed, a phone is held sideways. Their texts
// are the localization table's "web_" keys (RELEASE.strings, written by scripts/web/package.py),
// in the page's language: the game's, the one it last played in here, else the lang= parameter,
// else the browser's first (as the game itself reads it). The loading screen (loader.js) speaks
// it too.
var pageScreens = (function () {
  var LANGUAGE_KEY = "littlecell-language";

  function firstLanguage() {
    var saved = null;
    try { saved = localStorage.getItem(LANGUAGE_KEY); } catch (e) { /* storage off */ }
    if (saved && RELEASE.strings[saved]) return saved;
    if (params.has("lang") && RELEASE.systemLanguages[params.get("lang")]) return RELEASE.systemLanguages[params.get("lang")];
    var tag = (navigator.languages && navigator.languages[0]) || navigator.language || "en";
    var parts = tag.split(/[-_]/), l = parts[0].toLowerCase();
    if (l === "zh") {
      var trad = parts.slice(1).some(function (p) { return /^(hant|tw|hk|mo)$/i.test(p); });
      return trad ? "Values_zn_hant" : "Values_zn_hans";
    }
    var columns = { ko: "Values_kr", en: "Values_en", ja: "Values_ja", th: "Values_th", ru: "Values_ru",
      id: "Values_id", "in": "Values_id", pt: "Values_pt", es: "Values_es", de: "Values_de", it: "Values_it",
      vi: "Values_vi", fr: "Values_fr" };
    return columns[l] || "Values_en";
  }
  var language = firstLanguage();
  var languageChanged = function () {};

  // The game's language, whenever it is set (loader.js hears it): kept for the next start.
  function setLanguage(column) {
    if (!RELEASE.strings[column]) return;
    language = column;
    try { localStorage.setItem(LANGUAGE_KEY, column); } catch (e) { /* storage off */ }
    languageChanged();
  }

  // A text of the page by its name (package.py: PAGE_KEYS), in a column (default: the page's).
  function text(name, column) {
    return (RELEASE.strings[column || language] || RELEASE.strings.Values_en)[name];
  }

  var style = document.createElement("style");
  style.textContent =
    ".page-screen { position: fixed; inset: 0; z-index: 10; display: flex; flex-direction: column;" +
    "  align-items: center; justify-content: center; gap: 18px; padding: 24px; box-sizing: border-box;" +
    "  background: #1e1a20; color: #f4e9f0; font-family: sans-serif; text-align: center;" +
    "  touch-action: none; }" +
    ".page-screen .title { font-size: 34px; font-weight: bold; letter-spacing: 0.02em; }" +
    ".page-screen .text { font-size: 20px; line-height: 1.4; max-width: 22em; opacity: 0.9; }" +
    ".page-screen button { min-width: 160px; min-height: 56px; padding: 0 28px; border: 0; border-radius: 28px;" +
    "  background: #f49ac1; color: #1e1a20; font: bold 20px sans-serif; cursor: pointer; }" +
    ".page-screen .phone { width: 38px; height: 64px; border: 4px solid #f4e9f0; border-radius: 9px;" +
    "  animation: page-turn 2.4s ease-in-out infinite; }" +
    "@keyframes page-turn { 0%, 30% { transform: rotate(-90deg); } 60%, 100% { transform: rotate(0deg); } }" +
    "#turn-phone { display: none; }" +
    "@media (orientation: landscape) and (max-height: 500px) and (pointer: coarse) {" +
    "  #turn-phone { display: flex; z-index: 20; } }";
  document.head.appendChild(style);

  // A screen with the game's name, a line and a button (texts by name); one at a time.
  var current = null;
  function show(textName, buttonName, onPress) {
    hide();
    var el = document.createElement("div");
    el.className = "page-screen";
    el.id = "page-screen";
    el.setAttribute("role", "dialog");
    el.dataset.text = textName;
    var title = document.createElement("div");
    title.className = "title";
    title.textContent = "Little Cell";
    var line = document.createElement("div");
    line.className = "text";
    line.textContent = text(textName);
    el.appendChild(title);
    el.appendChild(line);
    if (buttonName) {
      var b = document.createElement("button");
      b.type = "button";
      b.textContent = text(buttonName);
      b.addEventListener("click", function () { b.disabled = true; onPress(); });
      el.appendChild(b);
    }
    document.body.appendChild(el);
    current = el;
    return el;
  }
  function hide() {
    if (current && current.parentNode) current.parentNode.removeChild(current);
    current = null;
  }

  // Sideways on a phone the game is a narrow strip in the middle: the page asks to turn it.
  // Shown by the style above; its line follows the page's language.
  function turnPrompt() {
    var el = document.createElement("div");
    el.className = "page-screen";
    el.id = "turn-phone";
    var phone = document.createElement("div");
    phone.className = "phone";
    var line = document.createElement("div");
    line.className = "text";
    el.appendChild(phone);
    el.appendChild(line);
    el.addEventListener("touchstart", function (e) { e.preventDefault(); }, { passive: false });
    document.body.appendChild(el);
    languageChanged = function () { line.textContent = text("turnPhone"); };
    languageChanged();
  }
  turnPrompt();  // index.html runs this at the end of its body

  return { text: text, language: function () { return language; }, setLanguage: setLanguage, show: show, hide: hide };
})();
