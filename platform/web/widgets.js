// The controls (widgets.cpp): the DOM elements behind them, and the events
// they send into the program.
Object.assign(BQ, {
  inserting: false,  // a field takes in text as it holds it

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
  // The text as a field that holds only code page 1252 keeps it; the
  // symbols it shows line breaks as stay.
  fieldText: function(text) {
    if (/^[\0-\x7F\xA0-\xFF\u240A\u240D]*$/.test(text))
      return text;
    return BQ.toShown(BQ.inCodePage(BQ.fromShown(text)));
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
      var kept = BQ.fieldText(element.value);
      if (kept !== element.value) {
        var caret = element.selectionStart;
        var after = BQ.fieldText(element.value.slice(0, caret)).length;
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
  destroy: function(id) {
    var gone = BQ.get(id);
    if (gone)
      gone.remove();
    BQ.elements[id] = null;
  },
  setBounds: function(id, left, top, width, height) {
    var style = BQ.get(id).style;
    style.left = BQ.css(left);
    style.top = BQ.css(top);
    style.width = BQ.css(width);
    style.height = BQ.css(height);
  },
  setFont: function(id, family, height) {
    var style = BQ.get(id).style;
    style.fontFamily = family;
    style.fontSize = BQ.css(height);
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
  setChecked: function(id, checked) { BQ.get(id).bqFocus.checked = checked; },
  checked: function(id) { return BQ.get(id).bqFocus.checked; },
  setTabStop: function(id, stop) { BQ.get(id).bqFocus.tabIndex = stop ? 0 : -1; },
  // One name for the group, of its own: the browser moves the check among
  // them with the arrow keys, and Tab stops at the checked one.
  setRadioGroup: function(ids) {
    ids.forEach(function(id) { BQ.get(id).bqFocus.name = 'bq-group-' + ids[0]; });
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
  // A control of a hidden form takes the focus when the form shows.
  focus: function(id) {
    var element = BQ.get(id);
    var form = element.closest('.bq-form');
    if (form && form.hidden)
      form.bqPendingFocus = element.bqFocus;
    else
      element.bqFocus.focus();
  },
  hasFocus: function(id) { return BQ.get(id).bqFocus == document.activeElement; },
  selectAll: function(id) { BQ.get(id).select(); },
  selectionStart: function(id) { return BQ.get(id).selectionStart; },
  selectionEnd: function(id) { return BQ.get(id).selectionEnd; },
  setLabelFor: function(label, control) {
    var target = control ? BQ.get(control) : null;
    BQ.get(label).htmlFor = target ? target.bqFocus.id : '';
    if (target)
      target.bqLabel = BQ.get(label);
  },
});
