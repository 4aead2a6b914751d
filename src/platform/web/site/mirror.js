// The screen reader's mirror of the game: the canvas is a picture to assistive technology, and
// this hidden part of the page says what it shows. The engine sends its accessibility tree when
// it changes (web_main.cpp, Module.onAccessTree): the controls become native buttons that press
// the game's control as Enter on the focus ring does, the texts paragraphs, a popup a modal
// dialog titled by its heading, and the announce texts (a chat message, a result, a notice) go
// to a polite live region. Only what changed is touched, so a screen reader keeps its place
// while a clock ticks. Each node is visually hidden (clipped, not display:none); a button that
// the keyboard focuses shows itself at the bottom of the page.
var mirror = (function () {
  var style = document.createElement("style");
  style.textContent =
    ".sr-only { position: absolute; width: 1px; height: 1px; padding: 0; margin: -1px; overflow: hidden;" +
    "  clip: rect(0 0 0 0); clip-path: inset(50%); white-space: nowrap; border: 0; }" +
    "#mirror button.sr-only:focus-visible { position: fixed; left: 50%; bottom: 16px; transform: translateX(-50%);" +
    "  width: auto; height: auto; margin: 0; padding: 12px 28px; clip: auto; clip-path: none; overflow: visible;" +
    "  white-space: normal; max-width: 90vw; min-height: 48px; z-index: 30; border: 3px solid #4a3b47;" +
    "  border-radius: 999px; background: #fffaf4; color: #4a3b47; font: bold 18px system-ui, sans-serif;" +
    "  outline: 3px solid #ffffff; }";
  document.head.appendChild(style);

  var root = document.createElement("main");
  root.id = "mirror";
  var screen = document.createElement("div");
  screen.id = "mirror-screen";
  var dialog = document.createElement("div");
  dialog.id = "mirror-dialog";
  dialog.setAttribute("role", "dialog");
  dialog.setAttribute("aria-modal", "true");
  dialog.hidden = true;
  var live = document.createElement("div");
  live.id = "mirror-live";
  live.className = "sr-only";
  live.setAttribute("aria-live", "polite");
  root.appendChild(screen);
  root.appendChild(dialog);
  root.appendChild(live);
  document.body.appendChild(root);

  var version = 0, dialogOpen = false, headingIds = 0, lostFocus = false;

  // A press reads the clipboard first when the game awaits a paste, as a finger coming down
  // does (pre.js), so "Paste a code" finds the code whether it was touched or pressed here.
  function press(e) {
    var b = e.currentTarget;
    if (!Module.calledRun) return;
    var id = Number(b.dataset.id), name = b.textContent;
    var read = Module.readClipboard ? Module.readClipboard() : Promise.resolve();
    read.then(function () { Module.ccall("web_access_press", "number", ["number", "string"], [id, name]); });
  }

  function tagOf(node) { return node.role === "button" ? "BUTTON" : node.role === "heading" ? "H2" : "P"; }

  // The nodes into a container, in order, keeping every element that still fits.
  function fill(container, nodes) {
    var kids = container.children;
    for (var i = 0; i < nodes.length; ++i) {
      var n = nodes[i], el = kids[i];
      if (!el || el.tagName !== tagOf(n)) {
        var made = document.createElement(tagOf(n));
        made.className = "sr-only";
        if (n.role === "button") {
          made.type = "button";
          made.addEventListener("click", press);
        }
        if (el) container.replaceChild(made, el);
        else container.appendChild(made);
        el = made;
      }
      var words = n.role === "button" ? n.name : n.text;
      if (el.textContent !== words) el.textContent = words;
      if (n.role === "button") el.dataset.id = n.id;
      if (n.role === "heading" && !el.id) el.id = "mirror-heading-" + ++headingIds;
    }
    while (kids.length > nodes.length) container.removeChild(container.lastChild);
  }

  function say(texts) {
    texts.forEach(function (t) {
      var p = document.createElement("p");
      p.textContent = t;
      live.appendChild(p);
    });
    while (live.children.length > 8) live.removeChild(live.firstChild);
  }

  function show(update) {
    if (update.version <= version) return;
    version = update.version;
    var tree = update.tree;
    // (A reader whose button went with a screen that left nothing to read, a fade, is taken to
    // the next screen's first button.)
    var hadFocus = root.contains(document.activeElement) ||
      lostFocus && (!document.activeElement || document.activeElement === document.body);
    var focusedAt = root.contains(document.activeElement) ?
      Array.prototype.indexOf.call(document.activeElement.parentNode.children, document.activeElement) : 0;
    var into = tree.dialog ? dialog : screen, other = tree.dialog ? screen : dialog;
    fill(into, tree.nodes);
    fill(other, []);
    dialog.hidden = !tree.dialog;
    var heading = dialog.querySelector("h2");
    if (tree.dialog && heading) dialog.setAttribute("aria-labelledby", heading.id);
    else dialog.removeAttribute("aria-labelledby");
    if (tree.dialog && !heading) dialog.setAttribute("aria-label", tree.title);
    else dialog.removeAttribute("aria-label");
    // The player reading the mirror stays in it: into a popup that opens, back out when it
    // closes, else where they were. (A player of the canvas keeps the canvas's focus.)
    if (hadFocus && !root.contains(document.activeElement) || hadFocus && tree.dialog !== dialogOpen) {
      var buttons = into.querySelectorAll("button");
      var target = tree.dialog !== dialogOpen ? buttons[0] : into.children[Math.min(focusedAt, into.children.length - 1)];
      if (target && target.tagName !== "BUTTON") target = buttons[0];
      if (target) target.focus();
    }
    lostFocus = hadFocus && !root.contains(document.activeElement);
    dialogOpen = tree.dialog;
    if (update.news.length) say(update.news);
  }

  return { show: show, root: root, live: live };
})();
Module.onAccessTree = function (json) { mirror.show(JSON.parse(json)); };
