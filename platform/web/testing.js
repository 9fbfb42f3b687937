// The test driver's page side. A test program asks for the browser's own
// input (keys, text, clicks) and for what its accessibility tree says; the
// harness outside (tests/web/suite.py) carries each request out through the
// DevTools protocol, as trusted input, and replies. The program waits for the
// reply (Asyncify), so its tests read as on the desktop.
var BQT = {
  pending: null,  // the request waiting for its reply
  waiting: null,  // the harness's callback waiting for the next request
  output: [],
  exitCode: null,
  current: null,  // the element the pending request is about

  ask: function(request, element) {
    return new Promise(function(resolve) {
      BQT.current = element || null;
      BQT.pending = {request: request, resolve: resolve, sent: false};
      BQT.hand();
    });
  },
  // Called by the harness: its callback gets the next request, or the end.
  next: function(callback) {
    BQT.waiting = callback;
    BQT.hand();
  },
  hand: function() {
    if (!BQT.waiting)
      return;
    var message = null;
    if (BQT.pending && !BQT.pending.sent) {
      BQT.pending.sent = true;
      message = {request: BQT.pending.request};
    } else if (BQT.exitCode !== null) {
      message = {exit: BQT.exitCode};
    } else {
      return;
    }
    message.output = BQT.output.splice(0);
    var callback = BQT.waiting;
    BQT.waiting = null;
    callback(message);
  },
  reply: function(value) {
    var pending = BQT.pending;
    BQT.pending = null;
    BQT.current = null;
    pending.resolve(value);
  },
  finish: function(code) {
    if (BQT.exitCode === null)
      BQT.exitCode = code;
    BQT.hand();
  },
  // Lets what the browser has queued run: events, timers, a frame.
  settle: function() {
    return new Promise(function(resolve) {
      requestAnimationFrame(function() { setTimeout(resolve, 0); });
    });
  },
};

// The program's arguments and environment from the page's query:
// ?arg=--gtest_filter%3DX&env=BQ_TEST_DPI%3D120
(function() {
  var query = new URLSearchParams(location.search);
  Module['arguments'] = query.getAll('arg');
  Module['preRun'] = [function() {
    query.getAll('env').forEach(function(pair) {
      var at = pair.indexOf('=');
      ENV[pair.slice(0, at)] = pair.slice(at + 1);
    });
  }];
  Module['print'] = Module['printErr'] = function(line) { BQT.output.push(line); };
  Module['onExit'] = BQT.finish;
  Module['onAbort'] = function(what) {
    BQT.output.push('aborted: ' + what);
    BQT.finish(134);
  };
  window.addEventListener('error', function(event) {
    BQT.output.push('uncaught: ' + event.message);
    BQT.finish(1);
  });
  // Once the program has waited, its errors come back as rejected promises.
  window.addEventListener('unhandledrejection', function(event) {
    BQT.output.push('uncaught: ' + event.reason);
    BQT.finish(1);
  });
})();
