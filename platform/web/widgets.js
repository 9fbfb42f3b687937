// The controls (widgets.cpp): the DOM elements behind them, and the events
// they send into the program.
Object.assign(BQ, {
  inserting: false,  // a field takes in text as it keeps it
  // A single-line field. It keeps of arriving text what the program keeps
  // (BQ.fieldArriving) and shows line breaks as their symbols (page.h);
  // the clipboard carries the codes both ways, and those symbols coming from
  // outside, not in the code page, become '?' as any other such character
  // does.
  makeField: function(existing) {
    var element = existing || document.createElement('input');
    element.type = 'text';
    // The text shifted is the text typed: no keyboard changes it on the way.
    element.spellcheck = false;
    element.autocomplete = 'off';
    element.setAttribute('autocapitalize', 'off');
    element.setAttribute('autocorrect', 'off');
    element.className = 'bq-edit';
    var copy = function(event) {
      BQ.copyCodes(event, BQ.fieldCodes(element.value.slice(element.selectionStart, element.selectionEnd)));
    };
    element.addEventListener('copy', copy);
    element.addEventListener('cut', copy);
    // Text that the field would not keep as it comes goes in as kept, as an
    // insertion: the field's undo history stays, which setting its value
    // would clear. Typed, it joins the typing before it; anything else is a
    // step of its own, as the browser's own paste is: the selection moved
    // away and back ends that typing.
    var insert = function(kept, typed) {
      if (!typed) {
        var start = element.selectionStart;
        var end = element.selectionEnd;
        var direction = element.selectionDirection;
        element.setSelectionRange(0, 0);
        element.setSelectionRange(start, end, direction);
      }
      BQ.inserting = true;
      try {
        document.execCommand('insertText', false, kept);
      } finally {
        BQ.inserting = false;
      }
    };
    var arrive = function(event, text) {
      if (BQ.inserting || text == null)
        return;
      var kept = BQ.fieldArriving(text);
      if (kept == text)
        return;
      event.preventDefault();
      insert(kept, event.type == 'beforeinput' && event.inputType == 'insertText');
    };
    element.addEventListener('beforeinput', function(event) {
      if (event.inputType == 'insertText' || event.inputType == 'insertReplacementText')
        arrive(event, event.data != null ? event.data : event.dataTransfer && event.dataTransfer.getData('text/plain'));
    });
    // A copy from this page comes back exact; other programs give plain text.
    element.addEventListener('paste', function(event) {
      var data = event.clipboardData;
      arrive(event, data.getData(BQ.clipboardType) || data.getData('text/plain'));
    });
    // A composition or a drop cannot be refused: what it put in, selected
    // or just before the caret, is replaced by what the field keeps of it.
    var mend = function(start, end) {
      var arrived = element.value.slice(start, end);
      var kept = BQ.fieldArriving(arrived);
      if (kept == arrived)
        return;
      element.setSelectionRange(start, end);
      insert(kept);
    };
    element.addEventListener('compositionend', function(event) {
      var end = element.selectionEnd;
      var start = end - (event.data || '').length;
      if (start >= 0 && element.value.slice(start, end) == event.data)
        mend(start, end);
    });
    element.addEventListener('input', function(event) {
      if (event.inputType == 'insertFromDrop')
        mend(element.selectionStart, element.selectionEnd);
    });
    return element;
  },
  // A field of the page's own form, once the program has it: what the user
  // put in before (BQ.early.text) as the field keeps arriving text, the
  // caret and selection where they were in it. One edit, which undo takes
  // back, where the field has the focus; else its value.
  keepEarlyText: function(field) {
    if (field.value === field.defaultValue)
      return;
    var text = BQ.early.text(field);
    var kept = BQ.fieldArriving(text);
    if (kept === field.value)
      return;
    var start = field.selectionStart;
    var end = field.selectionEnd;
    var direction = field.selectionDirection;
    if (field === document.activeElement) {
      var change = BQ.early.changed(field.value, kept, 0);
      field.setSelectionRange(change.start, field.value.length - change.end);
      var inserted = kept.slice(change.start, kept.length - change.end);
      BQ.inserting = true;
      try {
        document.execCommand(inserted ? 'insertText' : 'delete', false, inserted);
      } finally {
        BQ.inserting = false;
      }
    }
    if (kept !== field.value)
      field.value = kept;
    var at = function(position) { return Math.min(BQ.fieldArriving(text.slice(0, position)).length, kept.length); };
    var keptStart = at(start);
    field.setSelectionRange(keptStart, end == start ? keptStart : at(end), direction);
  },
  // The element of each kind, by the name widgets.cpp's table gives it: the
  // element placed, and the one that takes the focus, if any; made, or the
  // one the page showed before the program ran.
  kinds: {
    label: function(owner, existing) {
      var element = existing || document.createElement('label');
      element.className = 'bq-label';
      // The caption in a box of its own, which a narrower font scales.
      element.bqText = existing ? existing.querySelector('span') : element.appendChild(document.createElement('span'));
      return {element: element};
    },
    edit: function(owner, existing) {
      var field = BQ.makeField(existing);
      return {element: field, focus: field};
    },
    button: function(owner, existing) {
      var element = existing || document.createElement('button');
      element.type = 'button';
      element.className = 'bq-button';
      element.addEventListener('click', function() { _bq_clicked(owner); });
      return {element: element, focus: element};
    },
    radio: function(owner, existing) {
      var element = existing || document.createElement('label');
      element.className = 'bq-radio';
      var focus = existing ? existing.querySelector('input') : document.createElement('input');
      focus.type = 'radio';
      // As last set or reported: a page's own is as it was stored.
      focus.bqChecked = focus.defaultChecked;
      element.bqText = existing ? existing.querySelector('span') : document.createElement('span');
      if (!existing)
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
    // The page's own form: its controls in the order the program makes them.
    var form = BQ.get(formId);
    var existing = form.bqEarly ? form.bqClient.querySelector('[data-bq="' + form.bqMade++ + '"]') : null;
    if (existing && !existing.classList.contains('bq-' + kind))
      existing = null;
    var made = BQ.kinds[kind](owner, existing);
    var element = made.element;
    var focus = made.focus;
    if (focus) {
      focus.bqOwner = owner;
      focus.id = 'bq-' + BQ.elements.length;
      focus.addEventListener('focus', function() { _bq_focus_received(owner, BQ.focusCause()); });
    }
    element.bqFocus = focus || null;
    element.bqKind = kind;
    // Until the form shows, what the user did in it stays (setText, setChecked).
    element.bqEarly = !!existing;
    if (!existing)
      form.bqClient.append(element);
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
    // A field of the page's own form holds the stored text, or the user's.
    if (element.bqEarly && element.bqKind == 'edit' &&
        (element.value !== element.defaultValue || element.value === text))
      return;
    if (element.bqKind == 'edit') {
      // Shown from its start, as a desktop field shows a text set in it.
      element.value = text;
      element.setSelectionRange(0, 0);
    } else if (BQ.textTarget(element).textContent !== text)
      BQ.textTarget(element).textContent = text;
    if (element.bqCaption && id == BQ.mainForm)
      document.title = text;
  },
  text: function(id) { return BQ.textTarget(BQ.get(id)).textContent; },
  // The browser clears the others of the group, raising no event: the
  // program's change, which it hears nothing of.
  setChecked: function(id, checked) {
    // The page's own form holds the stored checks, or the user's, which are
    // reported once the form shows (form_window.js, takenOver).
    if (BQ.get(id).bqEarly)
      return;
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
    // Elements already in that order stay: a move takes the focus away.
    var order = [];
    ids.forEach(function(id, i) {
      var element = BQ.get(id);
      if (element.bqLabel)
        order.push(element.bqLabel);
      order.push(element);
      if (element.bqKind == 'edit')
        element.enterKeyHint = i + 1 < ids.length && BQ.get(ids[i + 1]).bqKind == 'edit' ? 'next' : 'done';
    });
    var parent = order.length && order[0].parentNode;
    var tail = parent ? Array.from(parent.children).slice(-order.length) : [];
    if (!order.every(function(element, i) { return tail[i] === element; }))
      order.forEach(function(element) { parent.append(element); });
  },
  // A control of a hidden form takes the focus when the form shows.
  focus: function(id) {
    var element = BQ.get(id);
    var form = element.closest('.bq-form');
    if (form && (form.hidden || form.bqEarly))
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
