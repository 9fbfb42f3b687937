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
  // The type a field's copy also carries its text under, which comes back
  // exact: GTK's clipboard (WebKitGTK, Firefox on Linux) hands a carriage
  // return in plain text back as a line feed.
  clipboardType: 'application/x-brenvik-quilmera-text',
  // A single-line field. Its value drops line breaks, so it shows them as
  // the symbols for line feed and carriage return; the clipboard carries the
  // codes both ways, and those symbols coming from outside, not in the code
  // page, become '?' as any other such character does.
  makeField: function() {
    var element = document.createElement('input');
    element.type = 'text';
    // The text shifted is the text typed: no keyboard changes it on the way.
    element.spellcheck = false;
    element.autocomplete = 'off';
    element.setAttribute('autocapitalize', 'off');
    element.setAttribute('autocorrect', 'off');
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
      var text = BQ.fromShown(shown);
      event.clipboardData.setData('text/plain', text);
      event.clipboardData.setData(BQ.clipboardType, text);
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
    // A copy from this page comes back exact; other programs give plain text.
    element.addEventListener('paste', function(event) {
      var data = event.clipboardData;
      arrive(event, data.getData(BQ.clipboardType) || data.getData('text/plain'));
    });
    return element;
  },
  // The element of each kind, by the name widgets.cpp's table gives it: the
  // element placed, and the one that takes the focus, if any.
  kinds: {
    label: function() {
      var element = document.createElement('label');
      element.className = 'bq-label';
      // The caption in a box of its own, which a narrower font scales.
      element.bqText = element.appendChild(document.createElement('span'));
      return {element: element};
    },
    edit: function() {
      var field = BQ.makeField();
      return {element: field, focus: field};
    },
    button: function(owner) {
      var element = document.createElement('button');
      element.type = 'button';
      element.className = 'bq-button';
      element.addEventListener('click', function() { _bq_clicked(owner); });
      return {element: element, focus: element};
    },
    radio: function(owner) {
      var element = document.createElement('label');
      element.className = 'bq-radio';
      var focus = document.createElement('input');
      focus.type = 'radio';
      focus.bqChecked = false;  // as last set or reported
      element.bqText = document.createElement('span');
      element.append(focus, element.bqText);
      // A click or an arrow key has changed the checks by the time either
      // event comes; the first reports them, before the click.
      focus.addEventListener('click', function() {
        BQ.reportToggled(focus);
        _bq_clicked(owner);
      });
      focus.addEventListener('change', function() { BQ.reportToggled(focus); });
      return {element: element, focus: focus};
    },
  },
  makeControl: function(kind, owner, formId) {
    if (!Object.prototype.hasOwnProperty.call(BQ.kinds, kind))
      throw new Error('no control kind ' + kind);
    var made = BQ.kinds[kind](owner);
    var element = made.element;
    var focus = made.focus;
    if (focus) {
      focus.bqOwner = owner;
      focus.id = 'bq-' + BQ.elements.length;
      focus.addEventListener('focus', function() { _bq_focus_received(owner, BQ.focusCause()); });
    }
    element.bqFocus = focus || null;
    element.bqKind = kind;
    BQ.get(formId).bqClient.append(element);
    return BQ.add(element);
  },
  // The radio buttons of the one's group, or the one alone in none.
  radioGroup: function(radio) {
    return radio.name ? Array.from(document.getElementsByName(radio.name)) : [radio];
  },
  // Toggled for each radio button of the group whose check changed since
  // the program last heard of it.
  reportToggled: function(radio) {
    BQ.radioGroup(radio).filter(function(each) { return each.checked != each.bqChecked; }).forEach(function(each) {
      each.bqChecked = each.checked;
      _bq_toggled(each.bqOwner);
    });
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
  textTarget: function(element) {
    return element.bqCaption || element.bqText || element;
  },
  setText: function(id, text) {
    var element = BQ.get(id);
    if (element.bqKind == 'edit') {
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
    return element.bqKind == 'edit' ? BQ.fromShown(element.value) : BQ.textTarget(element).textContent;
  },
  // The browser clears the others of the group, raising no event: the
  // program's change, which it hears nothing of.
  setChecked: function(id, checked) {
    var radio = BQ.get(id).bqFocus;
    radio.checked = checked;
    BQ.radioGroup(radio).forEach(function(each) { each.bqChecked = each.checked; });
  },
  checked: function(id) { return BQ.get(id).bqFocus.checked; },
  setTabStop: function(id, stop) { BQ.get(id).bqFocus.tabIndex = stop ? 0 : -1; },
  // One name for the group, of its own: the browser moves the check among
  // them with the arrow keys, and Tab stops at the checked one.
  setRadioGroup: function(ids) {
    ids.forEach(function(id) { BQ.get(id).bqFocus.name = 'bq-group-' + ids[0]; });
  },
  setTabOrder: function(ids) {
    // The DOM's order is the tab order; a label goes just before its control.
    // A phone keyboard's Enter says where it leads: on to a next field, or
    // done.
    ids.forEach(function(id, i) {
      var element = BQ.get(id);
      if (element.bqLabel)
        element.parentNode.append(element.bqLabel);
      element.parentNode.append(element);
      if (element.bqKind == 'edit')
        element.enterKeyHint = i + 1 < ids.length && BQ.get(ids[i + 1]).bqKind == 'edit' ? 'next' : 'done';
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
  // Not select(), which focuses the field too.
  selectAll: function(id) {
    var field = BQ.get(id);
    field.setSelectionRange(0, field.value.length);
  },
  selectionStart: function(id) { return BQ.get(id).selectionStart; },
  selectionEnd: function(id) { return BQ.get(id).selectionEnd; },
  setLabelFor: function(label, control) {
    var target = control ? BQ.get(control) : null;
    BQ.get(label).htmlFor = target ? target.bqFocus.id : '';
    if (target)
      target.bqLabel = BQ.get(label);
  },
});
