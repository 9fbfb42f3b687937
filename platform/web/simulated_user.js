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
  key: async function(key, shift, ctrl, alt) {
    await BQT.ask({kind: 'key', key: key, shift: shift, ctrl: ctrl, alt: alt});
    await BQT.settle();
  },
  type: async function(text, paste) {
    await BQT.ask({kind: paste ? 'paste' : 'type', text: text});
    await BQT.settle();
  },
  // A click in the middle of the element, or of the error box's first
  // button; false for one not shown.
  click: async function(id, left) {
    var target = id ? BQ.get(id) : document.querySelector('dialog[open] button');
    if (!target || !target.getClientRects().length)
      return false;
    await BQT.ask({kind: 'click', left: left}, target);
    await BQT.settle();
    return true;
  },
  // What the accessibility tree says of the element, or of the error box.
  accessible: async function(id, property) {
    var target = id ? BQ.get(id).bqFocus || BQ.get(id) : document.querySelector('dialog[open]');
    return (await BQT.ask({kind: 'accessible', property: property}, target)) || '';
  },
  boxOpen: function() { return !!document.querySelector('dialog[open]'); },
  // The open box's caption (0), shown text (1), and its buttons' (2 on),
  // in the program's memory (BQ.encode); 0 past the last.
  boxText: function(which, lengthPointer) {
    var box = document.querySelector('dialog[open]');
    var texts = ['h2', 'p'].map(function(tag) {
      var part = box.querySelector(tag);
      return part ? part.textContent : '';
    });
    box.querySelectorAll('button').forEach(function(button) { texts.push(button.textContent); });
    return which < texts.length ? BQ.encode(texts[which], lengthPointer) : 0;
  },
  boxStopIcon: function() { return !!document.querySelector('dialog[open] .bq-stop'); },
  boxModal: function() { return document.querySelector('dialog[open]').matches(':modal'); },
  // The box inside the page's width, and its text inside the box, none of it
  // cut off.
  boxFits: function() {
    var box = document.querySelector('dialog[open]');
    var text = box.querySelector('p');
    var area = document.documentElement.clientWidth;
    var outer = box.getBoundingClientRect();
    return outer.left >= 0 && outer.right <= area && text.scrollWidth <= text.clientWidth &&
      text.scrollHeight <= text.clientHeight && box.scrollHeight <= box.clientHeight;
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
