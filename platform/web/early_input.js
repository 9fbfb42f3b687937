// Before the program runs (shell.html, BQ.early), a paste into a field of the
// page's own form keeps its line breaks, which a field's value drops. They
// show as the symbols the program shows them as (early_form.cpp, the form's
// data-line-breaks), and the text as pasted is held beside the value, every
// later edit followed; the program takes it in as a field keeps arriving
// text (widgets.js, keepEarlyText).
Object.assign(BQ.early, {
  // Where `after` differs from `before`: the units the two share at the start
  // and at the end. An edit ends at the caret, which picks among equal
  // neighbours (a space typed beside a space).
  changed: function(before, after, caret) {
    var end = 0;
    var most = Math.min(before.length, after.length, after.length - caret);
    while (end < most && before[before.length - 1 - end] === after[after.length - 1 - end])
      ++end;
    var start = 0;
    while (start < Math.min(before.length, after.length) - end && before[start] === after[start])
      ++start;
    return {start: start, end: end};
  },
  // The line breaks a shown text stands for: what an undo, a redo or a move
  // within the field puts back is the symbols, as the program's field reads
  // them.
  codes: function(field, shown) {
    var symbols = field.closest('.bq-early').dataset.lineBreaks;
    return shown.split(symbols[0]).join('\n').split(symbols[1]).join('\r');
  },
  // The field's text as the user put it in: its value, a paste's line breaks
  // kept.
  text: function(field) {
    var held = field.bqHeld;
    if (!held)
      return field.value;
    if (held.shown !== field.value) {
      var change = BQ.early.changed(held.shown, field.value, field.selectionEnd);
      held.text = held.text.slice(0, change.start) +
        BQ.early.codes(field, field.value.slice(change.start, field.value.length - change.end)) +
        held.text.slice(held.text.length - change.end);
      held.shown = field.value;
    }
    return held.text;
  },
});
(function() {
  var pasting = null;  // the field the page is pasting into itself
  var early = function(event) {
    return BQ.early.actions && event.target.closest ? event.target.closest('.bq-early .bq-edit') : null;
  };
  document.addEventListener('paste', function(event) {
    var field = early(event);
    var data = event.clipboardData;
    var plain = field && data.getData('text/plain');
    var text = field && (data.getData(BQ.clipboardType) || plain);
    var symbols = field && field.closest('.bq-early').dataset.lineBreaks;
    // The symbols pasted as such are not line breaks, as in the program's
    // field: they are held as they came.
    if (!text || (text === plain && !/[\n\r]/.test(text) && text.indexOf(symbols[0]) < 0 &&
                  text.indexOf(symbols[1]) < 0))
      return;  // the browser's own paste keeps it all
    var shown = text.split('\n').join(symbols[0]).split('\r').join(symbols[1]);
    var held = {text: BQ.early.text(field), shown: field.value};
    var start = field.selectionStart;
    var end = field.selectionEnd;
    event.preventDefault();
    // As an edit, which undo takes back; where the engine refuses, in place.
    pasting = field;
    try {
      if (!document.execCommand('insertText', false, shown))
        field.setRangeText(shown, start, end, 'end');
    } finally {
      pasting = null;
    }
    field.bqHeld = held;
    if (field.value === held.shown.slice(0, start) + shown + held.shown.slice(end)) {
      held.text = held.text.slice(0, start) + text + held.text.slice(end);
      held.shown = field.value;
    }
  }, true);
  // A copy carries the codes, as the program's field's does.
  var copy = function(event) {
    var field = early(event);
    if (!field)
      return;
    BQ.copyCodes(event, BQ.early.codes(field, field.value.slice(field.selectionStart, field.selectionEnd)));
  };
  document.addEventListener('copy', copy, true);
  document.addEventListener('cut', copy, true);
  document.addEventListener('input', function(event) {
    var field = early(event);
    if (field && field !== pasting)
      BQ.early.text(field);
  }, true);
})();
