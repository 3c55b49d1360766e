// The page's side of the game (run before the program starts): where it draws, what the
// loading screen shows, and what the page's own script may ask of the game through
// `window.minigolf` once the first scene has started.
(function () {
  "use strict";
  var canvas = document.getElementById("canvas");
  Module.canvas = canvas;
  // The picture is drawn at most twice as fine as the page's CSS pixels: a screen three times
  // as dense shows no difference a player sees at arm's length (texts are drawn at the
  // canvas's own pixels, sharp at two), and a frame fills less than half the pixels.
  var density = window.devicePixelRatio || 1;
  if (density > 2) {
    Object.defineProperty(window, "devicePixelRatio", { get: function () { return 2; }, configurable: true });
  }
  // A long press or a right click over the game opens no menu.
  canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });
  document.addEventListener("touchmove", function (e) { e.preventDefault(); }, { passive: false });

  // A link may name the first scene and the seed, and nothing else: each is checked here
  // and again by the program's own command line.
  var query = new URLSearchParams(window.location.search);
  var args = [];
  var scene = query.get("scene");
  if (scene && /^[A-Za-z0-9_.]{1,64}$/.test(scene)) args.push("--scene", scene);
  var seed = query.get("seed");
  if (seed && /^[0-9]{1,19}$/.test(seed)) args.push("--seed", seed);
  Module.arguments = args;

  // Every log line of the game goes to the console.
  Module.print = function (line) { console.log(line); };
  Module.printErr = function (line) { console.log(line); };

  var progress = document.getElementById("progress");
  var statusLine = document.getElementById("status");
  Module.setStatus = function (text) {
    var m = /\((\d+)\/(\d+)\)/.exec(text || "");
    if (m && Number(m[2]) > 0) {
      var share = Number(m[1]) / Number(m[2]);
      progress.style.width = (100 * share).toFixed(1) + "%";
      statusLine.textContent = "Loading… " + Math.round(100 * share) + " %";
    } else if (text) {
      statusLine.textContent = "Loading…";
    }
  };

  function showProblem(text) {
    document.getElementById("loading").hidden = true;
    var box = document.getElementById("problem");
    box.textContent = text;
    box.hidden = false;
  }
  Module.onAbort = function (what) {
    showProblem("Mini Golf stopped: " + what + ". Reloading the page starts it again.");
  };
  Module.minigolfFailed = function (why) {
    showProblem("Mini Golf could not go on (" + why + "). Reloading the page starts it again.");
  };


  // Rectangles of the report from the canvas's pixels into the page's CSS pixels.
  function toPage(report) {
    if (!report || !Array.isArray(report.objects)) return report;
    var box = canvas.getBoundingClientRect();
    var sx = box.width / canvas.width;
    var sy = box.height / canvas.height;
    report.objects.forEach(function (o) {
      var r = o.screenRect;
      if (!Array.isArray(r)) return;
      o.screenRect = [box.left + r[0] * sx, box.top + r[1] * sy, r[2] * sx, r[3] * sy];
    });
    return report;
  }

  Module.minigolfStarted = function () {
    // A hidden tab or a locked phone gets no more animation frames: the game is told at once,
    // so it pauses and keeps its reminder before the page sleeps. Listened to from here, after
    // the window's own listener has queued the event this frame then reads.
    document.addEventListener("visibilitychange", function () {
      if (document.hidden) Module._minigolf_page_hidden();
    });
    // From navigation to the first drawn frame, for the start bench.
    window.minigolfFirstFrameMs = performance.now();
    document.getElementById("loading").hidden = true;
    canvas.focus();
    window.minigolf = {
      // The headless run's report of the game as it stands, as JSON text:
      // report({inspect: ["Ball", "DataManager"], dumpTree: true}).
      report: function (options) {
        var text = Module.UTF8ToString(
          Module.ccall("minigolf_report", "number", ["string"], [JSON.stringify(options || {})]));
        return JSON.stringify(toPage(JSON.parse(text)));
      },
      // The work of the last frames (up to 4096), in milliseconds, oldest first.
      frameTimes: function () {
        var countPtr = Module._malloc(4);
        var ring = Module.ccall("minigolf_frame_times", "number", ["number"], [countPtr]);
        var count = Module.getValue(countPtr, "i32");
        Module._free(countPtr);
        var kept = 4096;
        var out = [];
        for (var i = Math.max(0, count - kept); i < count; i++) {
          out.push(Module.HEAPF32[(ring >> 2) + (i % kept)]);
        }
        return out;
      },
      // How many sounds the game has made so far (rather than read from its cache).
      soundsMade: function () { return Module._minigolf_sounds_made(); },
      // Whether all the game wrote is in the browser's storage.
      storageSettled: function () { return Module._minigolf_storage_settled() === 1; },
    };
    window.dispatchEvent(new Event("minigolf-started"));
  };
})();
