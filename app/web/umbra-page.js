// The page's side of the game, run before the program starts: the canvas, lasting storage
// (IndexedDB behind /data, read before the game starts and written after each store commit),
// the back button, sound unlocked by the first touch, and the console for tests: with
// ?script=TEXT (or umbraRunScript(text)) the game runs that script headless, as `umbra
// --headless --script`, and leaves its output in window.umbraScript.
Module.canvas = document.getElementById("canvas");
Module.noInitialRun = true;

var umbraOutput = [];
var umbraCapture = null;

Module.print = function (line) {
  if (umbraCapture) umbraCapture.push(line);
  else console.log(line);
};

// The game logs to stderr as "[time] [level] text": warnings and errors keep their level.
Module.printErr = function (line) {
  if (window.umbraFirstFrame === undefined && line.indexOf("first frame drawn") >= 0)
    window.umbraFirstFrame = performance.now();
  if (/\] \[(error|critical)\] /.test(line)) console.error(line);
  else if (/\] \[warning\] /.test(line)) console.warn(line);
  else console.info(line);
};

Module.onAbort = function (what) {
  console.error("umbra stopped: " + what);
  var status = document.getElementById("status");
  if (status) status.textContent = "Umbra stopped. Reload the page to play again.";
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("umbra-storage");
  FS.syncfs(true, function (error) {
    if (error) console.warn("umbra: stored data could not be read: " + error);
    removeRunDependency("umbra-storage");
  });
});

(function () {
  var writing = false;
  var again = false;
  Module.umbraKeepFiles = function () {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) console.warn("umbra: stored data could not be written: " + error);
      if (again) {
        again = false;
        Module.umbraKeepFiles();
      }
    });
  };
})();

// Browsers start sound only from a gesture: SDL hands its audio context here, and the first
// touch, click or key resumes it.
function autoResumeAudioContext(context) {
  function resume() {
    if (context.state === "suspended") context.resume();
    ["touchend", "mousedown", "keydown"].forEach(function (type) {
      window.removeEventListener(type, resume, true);
    });
  }
  ["touchend", "mousedown", "keydown"].forEach(function (type) {
    window.addEventListener(type, resume, true);
  });
}

(function () {
  var back = document.getElementById("back");
  if (!back) return;
  function press(event) {
    event.preventDefault();
    event.stopPropagation();
    Module._umbra_press_back();
  }
  back.addEventListener("touchstart", press, { passive: false });
  back.addEventListener("mousedown", press);
})();

function umbraRunScript(text) {
  var file = "/tmp/umbra-script.txt";
  FS.writeFile(file, text);
  umbraCapture = [];
  var status;
  try {
    status = callMain(["--headless", "--script", file, "--data-dir", "/tmp/umbra-script-run",
                       "--assets-dir", "/pack", "--cache-dir", "/pack/generated"]);
  } catch (e) {
    status = e && e.status !== undefined ? e.status : -1;
  }
  var output = umbraCapture.join("\n");
  umbraCapture = null;
  window.umbraScript = { status: status, output: output };
  return window.umbraScript;
}
window.umbraRunScript = umbraRunScript;

Module.onRuntimeInitialized = function () {
  var status = document.getElementById("status");
  if (status) status.remove();
  var script = new URLSearchParams(location.search).get("script");
  if (script !== null) {
    umbraRunScript(script);
    return;
  }
  var args = ["--data-dir", "/data", "--assets-dir", "/pack", "--cache-dir", "/pack/generated",
              "--config", "/data/settings.json"];
  if (location.protocol === "http:" || location.protocol === "https:")
    args.push("--leaderboard-url", location.origin);
  callMain(args);
};

// SDL's audio calls back into the program through dynCall, which this emscripten leaves out
// of its runtime unless asked for by name.
function dynCall(signature, pointer, args) {
  return getWasmTableEntry(pointer).apply(null, args || []);
}
