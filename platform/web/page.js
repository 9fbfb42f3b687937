// The page's side of the web backend: the DOM elements behind the handles,
// the events they send into the program, and code page 1252 at the border.
// The C++ side (the EM_JS calls in this folder) passes element numbers.
var BQ = {
  elements: [null],
  // 0x80 to 0x9F; every other code is the Latin-1 character of its value.
  // The five unassigned codes stay C1 controls, so all 256 survive.
  high: [0x20AC, 0x81, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152,
    0x8D, 0x017D, 0x8F, 0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161,
    0x203A, 0x0153, 0x9D, 0x017E, 0x0178],
  byCode: null,
  mouse: false,  // a mouse button went down and no focus has followed yet
  away: false,  // the page lost the focus: the next focus is its return
  restoring: false,  // the error box gives the focus back
  inserting: false,  // a field takes in text as it holds it
  boxes: [],  // error boxes waiting for the one shown to close
  mainForm: 0,

  add: function(element) {
    BQ.elements.push(element);
    return BQ.elements.length - 1;
  },
  get: function(id) { return BQ.elements[id]; },

  // The WHATWG's windows-1252 is this code page with the five unassigned
  // codes as C1 controls, as here.
  decoder: new TextDecoder('windows-1252'),
  decode: function(pointer, length) {
    return BQ.decoder.decode(HEAPU8.subarray(pointer, pointer + length));
  },
  // The code page 1252 byte of a character, or -1 for one outside it.
  byteOf: function(code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
      return code;
    if (!BQ.byCode) {
      BQ.byCode = new Map();
      BQ.high.forEach(function(c, i) { BQ.byCode.set(c, 0x80 + i); });
    }
    var found = BQ.byCode.get(code);
    return found === undefined ? -1 : found;
  },
  // A decomposed accent composes first; a character outside the code page,
  // a pair of surrogates included, is one '?'.
  // (No regular expression on a whole text here: a page's first run of one
  // is interpreted, and a megabyte text is slow through it.)
  bytes: function(text, composed) {
    var out = new Uint8Array(text.length);
    var n = 0;
    for (var i = 0; i < text.length; ++i) {
      var code = text.charCodeAt(i);
      if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
        out[n++] = code;
        continue;
      }
      if (code > 0xFF && !composed)
        return BQ.bytes(text.normalize('NFC'), true);
      if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.length) {
        var next = text.charCodeAt(i + 1);
        if (next >= 0xDC00 && next < 0xE000)
          ++i;
      }
      var b = BQ.byteOf(code);
      out[n++] = b < 0 ? 0x3F : b;
    }
    return out.subarray(0, n);
  },
  // The text in the program's memory; its length at lengthPointer. The
  // caller frees it.
  encode: function(text, lengthPointer) {
    var bytes = BQ.bytes(text);
    var pointer = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, pointer);
    HEAP32[lengthPointer >> 2] = bytes.length;
    return pointer;
  },
  // The text as a field that holds only code page 1252 keeps it; the
  // symbols it shows line breaks as stay (makeField).
  inCodePage: function(text) {
    if (/^[\0-\x7F\xA0-\xFF\u240A\u240D]*$/.test(text))
      return text;
    return BQ.toShown(BQ.decodeBytes(BQ.bytes(BQ.fromShown(text))));
  },
  // A text field's value drops line breaks: it shows them as the symbols for
  // line feed and carriage return, which code page 1252 has no use for.
  toShown: function(text) {
    if (text.indexOf('\n') < 0 && text.indexOf('\r') < 0)
      return text;
    return text.replace(/\n/g, '\u240A').replace(/\r/g, '\u240D');
  },
  fromShown: function(text) {
    if (text.indexOf('\u240A') < 0 && text.indexOf('\u240D') < 0)
      return text;
    return text.replace(/\u240A/g, '\n').replace(/\u240D/g, '\r');
  },
  decodeBytes: function(bytes) { return BQ.decoder.decode(bytes); },

  dpr: function() { return window.devicePixelRatio || 1; },
  css: function(pixels) { return (pixels / BQ.dpr()) + 'px'; },
  fontFamily: function(name) {
    // Where the designed font is missing, substitutes narrow enough for the
    // layout come before the browser's wide default.
    return JSON.stringify(name) + ', "Liberation Sans", Arial, Helvetica, sans-serif';
  },
  canvas: null,
  measure: function(name, height, text) {
    if (!BQ.canvas)
      BQ.canvas = document.createElement('canvas').getContext('2d');
    BQ.canvas.font = height + 'px ' + BQ.fontFamily(name);
    return BQ.canvas.measureText(text);
  },

  start: function() {
    document.documentElement.lang = 'es';
    window.addEventListener('mousedown', function() { BQ.mouse = true; }, true);
    window.addEventListener('mouseup', function() { setTimeout(function() { BQ.mouse = false; }, 0); }, true);
    window.addEventListener('blur', function() { BQ.away = true; });
    document.addEventListener('keydown', BQ.keyDown);
  },
  // Esc wherever the focus is, Enter on a button: the form sees them first.
  keyDown: function(event) {
    var keys = { Escape: 3, Enter: 2 };  // TKey's values (keys.h)
    var key = keys[event.key];
    if (!key || !BQ.mainForm || document.querySelector('dialog[open]'))
      return;
    var form = BQ.get(BQ.mainForm);
    if (form.hidden)
      return;
    if (_bq_key_down(form.bqOwner, key, event.shiftKey, event.ctrlKey, event.altKey))
      event.preventDefault();
  },
  focusCause: function() {
    // TFocusCause's values (keys.h): 0 a left click, 2 the page or the error
    // box gave it back, 3 any other way.
    var cause = BQ.restoring || BQ.away ? 2 : BQ.mouse ? 0 : 3;
    BQ.away = false;
    return cause;
  },

  makeForm: function(owner) {
    var form = document.createElement('section');
    form.className = 'bq-form';
    form.hidden = true;
    form.bqOwner = owner;
    var bar = document.createElement('div');
    bar.className = 'bq-title';
    form.bqIcon = document.createElement('img');
    form.bqIcon.alt = '';
    form.bqIcon.hidden = true;
    form.bqCaption = document.createElement('h1');
    bar.append(form.bqIcon, form.bqCaption);
    form.bqClient = document.createElement('div');
    form.bqClient.className = 'bq-client';
    form.append(bar, form.bqClient);
    form.setAttribute('aria-labelledby', (form.bqCaption.id = 'bq-' + BQ.elements.length + '-caption'));
    document.body.append(form);
    return BQ.add(form);
  },
  // A single-line field. Its value drops line breaks, so it shows them as
  // the symbols for line feed and carriage return; the clipboard carries the
  // codes both ways, and those symbols coming from outside, not in the code
  // page, become '?' as any other such character does.
  makeField: function() {
    var element = document.createElement('input');
    element.type = 'text';
    element.spellcheck = false;
    element.autocomplete = 'off';
    element.className = 'bq-edit';
    element.addEventListener('input', function() {
      var kept = BQ.inCodePage(element.value);
      if (kept !== element.value) {
        var caret = element.selectionStart;
        var after = BQ.inCodePage(element.value.slice(0, caret)).length;
        element.value = kept;
        element.setSelectionRange(after, after);
      }
    });
    var copy = function(event) {
      var shown = element.value.slice(element.selectionStart, element.selectionEnd);
      if (!/[\u240A\u240D]/.test(shown))
        return;
      event.clipboardData.setData('text/plain', BQ.fromShown(shown));
      event.preventDefault();
      if (event.type == 'cut')
        document.execCommand('delete');
    };
    element.addEventListener('copy', copy);
    element.addEventListener('cut', copy);
    // Typed, composed or pasted text with a line break or one of the symbols
    // goes in as the field holds it, undoable as any insertion.
    var arrive = function(event, text) {
      if (BQ.inserting || text == null || !/[\n\r\u240A\u240D]/.test(text))
        return;
      event.preventDefault();
      BQ.inserting = true;
      document.execCommand('insertText', false, BQ.toShown(text.replace(/[\u240A\u240D]/g, '?')));
      BQ.inserting = false;
    };
    element.addEventListener('beforeinput', function(event) { arrive(event, event.data); });
    element.addEventListener('paste', function(event) { arrive(event, event.clipboardData.getData('text/plain')); });
    return element;
  },
  // kind is backend::Kind's value: 1 label, 2 edit, 3 button, 4 radio button.
  makeControl: function(kind, owner, formId) {
    var form = BQ.get(formId);
    var element;
    var focus;
    if (kind == 1) {
      element = document.createElement('label');
      element.className = 'bq-label';
    } else if (kind == 2) {
      element = focus = BQ.makeField();
    } else if (kind == 3) {
      element = focus = document.createElement('button');
      element.type = 'button';
      element.className = 'bq-button';
      element.addEventListener('click', function() { _bq_clicked(owner); });
    } else {
      element = document.createElement('label');
      element.className = 'bq-radio';
      focus = document.createElement('input');
      focus.type = 'radio';
      focus.name = 'bq-group-' + formId;
      element.bqText = document.createElement('span');
      element.append(focus, element.bqText);
      focus.addEventListener('click', function() { _bq_clicked(owner); });
      focus.addEventListener('change', function() {
        form.querySelectorAll('input[name="' + focus.name + '"]').forEach(function(radio) {
          _bq_toggled(radio.bqOwner);
        });
      });
    }
    if (focus) {
      focus.bqOwner = owner;
      focus.id = 'bq-' + BQ.elements.length;
      focus.addEventListener('focus', function() { _bq_focus_received(owner, BQ.focusCause()); });
    }
    element.bqFocus = focus || null;
    element.bqKind = kind;
    form.bqClient.append(element);
    return BQ.add(element);
  },
  // A control of a hidden form takes the focus when the form shows.
  focus: function(element) {
    var form = element.closest('.bq-form');
    if (form && form.hidden)
      form.bqPendingFocus = element.bqFocus;
    else
      element.bqFocus.focus();
  },
  textTarget: function(element) {
    return element.bqCaption || element.bqText || element;
  },
  setText: function(id, text) {
    var element = BQ.get(id);
    if (element.bqKind == 2) {
      // Shown from its start, as a desktop field shows a text set in it.
      element.value = BQ.toShown(text);
      element.setSelectionRange(0, 0);
    } else
      BQ.textTarget(element).textContent = text;
    if (element.bqCaption && id == BQ.mainForm)
      document.title = text;
  },
  text: function(id) {
    var element = BQ.get(id);
    return element.bqKind == 2 ? BQ.fromShown(element.value) : BQ.textTarget(element).textContent;
  },
  setBounds: function(id, left, top, width, height) {
    var style = BQ.get(id).style;
    style.left = BQ.css(left);
    style.top = BQ.css(top);
    style.width = BQ.css(width);
    style.height = BQ.css(height);
  },
  setTabOrder: function(ids) {
    // The DOM's order is the tab order; a label goes just before its control.
    ids.forEach(function(id) {
      var element = BQ.get(id);
      if (element.bqLabel)
        element.parentNode.append(element.bqLabel);
      element.parentNode.append(element);
    });
  },
  quit: function() {
    var form = BQ.mainForm && BQ.get(BQ.mainForm);
    if (form)
      form.hidden = true;
    var end = document.createElement('p');
    end.className = 'bq-ended';
    end.setAttribute('role', 'status');
    end.textContent = 'El programa ha terminado. ';
    var again = document.createElement('a');
    again.href = location.href.split('#')[0];
    again.textContent = 'Volver a empezar';
    end.append(again);
    document.body.append(end);
    again.focus();
  },

  // A modal box; the page goes on behind it and the program with it. A box
  // opened while another shows waits for it.
  errorBox: function(caption, message, shown) {
    BQ.boxes.push([caption, message, shown]);
    if (BQ.boxes.length == 1)
      BQ.showBox();
  },
  showBox: function() {
    var texts = BQ.boxes[0];
    var returnTo = document.activeElement;
    var box = document.createElement('dialog');
    box.className = 'bq-box';
    box.setAttribute('role', 'alertdialog');
    var number = BQ.elements.length + '-' + BQ.boxes.length;
    var title = document.createElement('h2');
    title.id = 'bq-box-title-' + number;
    title.textContent = texts[0];
    var stop = document.createElement('span');
    stop.className = 'bq-stop';
    stop.setAttribute('aria-hidden', 'true');
    stop.textContent = '\u00D7';
    var text = document.createElement('p');
    text.textContent = texts[2];
    var whole = document.createElement('div');
    whole.id = 'bq-box-text-' + number;
    whole.hidden = true;
    whole.textContent = texts[1];
    var ok = document.createElement('button');
    ok.type = 'button';
    ok.textContent = 'Aceptar';
    // The browser gives the focus back as the box closes, before its close
    // event: an activation, though the mouse or Esc closed it.
    ok.addEventListener('click', function() {
      BQ.restoring = true;
      box.close();
    });
    box.addEventListener('cancel', function() { BQ.restoring = true; });
    var body = document.createElement('div');
    body.className = 'bq-box-body';
    body.append(stop, text);
    box.append(title, body, whole, ok);
    box.setAttribute('aria-labelledby', title.id);
    box.setAttribute('aria-describedby', whole.id);
    // As a desktop message box, the box keeps the focus on its one button:
    // Tab goes nowhere else, and a click beside the button leaves it there.
    box.addEventListener('keydown', function(event) {
      if (event.key == 'Tab')
        event.preventDefault();
    });
    box.addEventListener('mousedown', function(event) {
      if (event.target != ok)
        event.preventDefault();
    });
    box.addEventListener('close', function() {
      box.remove();
      BQ.boxes.shift();
      BQ.restoring = false;
      if (BQ.boxes.length) {
        BQ.showBox();
        return;
      }
      if (returnTo && returnTo.focus && document.contains(returnTo)) {
        BQ.restoring = true;
        returnTo.focus();
        BQ.restoring = false;
      }
    });
    document.body.append(box);
    box.showModal();
    ok.focus();
  },
};
