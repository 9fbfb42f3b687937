// A form (form_window.cpp): a section with a title bar, its caption and
// icon, and the client area the controls are placed in.
Object.assign(BQ, {
  // The first form made takes over the one the page shows from its first
  // paint (pack_page.py, early_form.cpp), with what the user did in it:
  // its controls too, as they are made (widgets.js).
  makeForm: function(owner) {
    var form = BQ.early.form === undefined ? document.querySelector('.bq-early') : null;
    BQ.early.form = form;
    if (form)
      return BQ.adoptForm(form, owner);
    form = document.createElement('section');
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
    BQ.main().append(form);
    return BQ.formMade(form);
  },
  adoptForm: function(form, owner) {
    form.bqOwner = owner;
    form.bqEarly = true;  // until the program shows it
    form.bqMade = 0;  // its controls taken over so far
    form.bqIcon = form.querySelector('.bq-title img');
    form.bqCaption = form.querySelector('.bq-title h1');
    form.bqClient = form.querySelector('.bq-client');
    return BQ.formMade(form);
  },
  formMade: function(form) {
    // In the capture phase: the form sees a key before its focused control.
    form.addEventListener('keydown', function(event) { BQ.keyDown(form, event); }, true);
    // A control tapped or clicked waits for the press to end: the page does
    // not move under the finger.
    form.addEventListener('focusin', function() {
      if (!BQ.mouse)
        BQ.keepInView(form);
    });
    form.addEventListener('click', function() { BQ.keepInView(form); });
    return BQ.add(form);
  },
  setClientSize: function(id, width, height) {
    var client = BQ.get(id).bqClient;
    client.style.width = BQ.css(width);
    client.style.height = BQ.css(height);
  },
  // The form's icon, and the page's while the main form has none of its own.
  // The page's own form has it already, under its name (early_form.cpp).
  setIcon: function(id, name, bytes) {
    var form = BQ.get(id);
    var url = form.bqIcon.dataset.icon == name && form.bqIcon.src;
    if (!url) {
      var text = '';
      for (var i = 0; i < bytes.length; ++i)
        text += String.fromCharCode(bytes[i]);
      url = 'data:image/x-icon;base64,' + btoa(text);
      form.bqIcon.src = url;
      form.bqIcon.dataset.icon = name;
    }
    form.bqIcon.hidden = false;
    var link = document.querySelector('link[rel=icon]');
    if (id == BQ.mainForm || !link) {
      link = link || document.head.appendChild(document.createElement('link'));
      link.rel = 'icon';
      link.href = url;
    }
  },
  show: function(id, first) {
    var form = BQ.get(id);
    form.hidden = false;
    var pending = form.bqPendingFocus;
    form.bqPendingFocus = null;
    // Where the user has put the focus already, it stays.
    if (pending && !form.contains(document.activeElement))
      pending.focus();
    if (form.bqEarly)
      BQ.takenOver(form);
    if (!first)
      return;
    // The browser's zoom, or a move to a screen of another density, changes
    // the ratio: the form lays itself out again for it.
    var watch = function() {
      matchMedia('(resolution: ' + BQ.dpr() + 'dppx)').addEventListener('change', function() {
        BQ.layoutVariant();
        _bq_density_changed(form.bqOwner, Math.round(96 * BQ.dpr()));
        watch();
      }, {once: true});
    };
    watch();
    // A phone turned, a page narrowed or a pointer changed may ask for
    // another layout: only sizes and places change, the elements stay.
    var changed = function() {
      if (BQ.variantFor() != BQ.layout()) {
        BQ.layoutVariant();
        _bq_layout_changed(form.bqOwner);
      }
    };
    var relayout = function() {
      changed();
      BQ.keepInView(form);
    };
    window.addEventListener('resize', relayout);
    matchMedia('(pointer: coarse)').addEventListener('change', relayout);
    // The layout was the page's head's: one change since then is caught here.
    setTimeout(function() {
      _bq_framed(form.bqOwner);
      changed();
    }, 0);
  },
  // The program has the form the page showed: what the page kept for it
  // goes to it now, after main, in the order the user did it. The page's
  // class and rules for it go: the program has placed every control itself.
  takenOver: function(form) {
    form.bqEarly = false;
    form.classList.remove('bq-early');
    var left = form.bqClient.querySelectorAll('[data-bq]');
    var fields = Array.from(left).filter(function(each) { return each.bqKind == 'edit'; });
    left.forEach(function(each) {
      if (each.bqEarly)
        each.bqEarly = false;
      else
        each.remove();  // made for a control the program does not have
    });
    var actions = BQ.early.actions;
    BQ.early.actions = null;
    queueMicrotask(function() {
      // Text put in before arrives as the field takes text in, before any
      // press reads it.
      fields.forEach(BQ.keepEarlyText);
      actions.forEach(function(action) {
        if (action.control)
          action.control.click();
        else
          BQ.keyDown(form, {key: action.key.key, shiftKey: action.key.shiftKey, ctrlKey: action.key.ctrlKey,
                            altKey: action.key.altKey, preventDefault: function() {}, stopPropagation: function() {}});
      });
      // A check moved by the arrow keys, which no click reports.
      form.querySelectorAll('input[type=radio]').forEach(BQ.reportToggled);
    });
  },
  // A page shorter than a touch layout (an on-screen keyboard open, above
  // all on a phone on its side) scrolls to show the focused control with as
  // many of the controls around it as fit: a field with the button that acts
  // on it, which the layouts keep near each field. The desktop layout leaves
  // scrolling to the browser.
  keepInView: function(form) {
    var focused = document.activeElement;
    if (!document.documentElement.dataset.layout || form.hidden || !form.bqClient.contains(focused))
      return;
    var margin = 4;  // clear of the page's edges, whatever the scroll rounds to
    var from = window.scrollY;
    var room = document.documentElement.clientHeight;
    var span = function(element) {
      var box = element.getBoundingClientRect();
      return {top: from + box.top - margin, bottom: from + box.bottom + margin};
    };
    var controls = Array.from(form.bqClient.children, span);
    var own = span(focused.closest('.bq-client > *'));
    var least = Math.max(0, own.bottom - room);
    var most = Math.min(own.top, document.documentElement.scrollHeight - room);
    if (least > most)
      return;
    var shown = function(to) {
      return controls.filter(function(each) { return each.top >= to && each.bottom <= to + room; }).length;
    };
    var best = Math.min(Math.max(from, least), most);
    controls.forEach(function(each) {
      [each.top, each.bottom - room].forEach(function(to) {
        to = Math.min(Math.max(to, least), most);
        var more = shown(to) - shown(best);
        if (more > 0 || more == 0 && Math.abs(to - from) < Math.abs(best - from))
          best = to;
      });
    });
    if (best != from)
      window.scrollTo(0, best);
  },
  close: function(id) { BQ.get(id).hidden = true; },
  visible: function(id) { return !BQ.get(id).hidden; },
  // Left, top, width and height in device pixels, into rect's four ints.
  outerRect: function(id, rect) {
    var box = BQ.get(id).getBoundingClientRect();
    var ratio = BQ.dpr();
    HEAP32.set([box.left, box.top, box.width, box.height].map(function(v) { return Math.round(v * ratio); }),
      rect >> 2);
  },
  // Esc wherever the focus is in the form, Enter on a button. A key the
  // form takes goes no further.
  keyDown: function(form, event) {
    var keys = {Escape: 3, Enter: 2};  // TKey's values (keys.h)
    var key = keys[event.key];
    if (!key || form.hidden)
      return;
    if (_bq_key_down(form.bqOwner, key, event.shiftKey, event.ctrlKey, event.altKey)) {
      event.preventDefault();
      event.stopPropagation();
    }
  },
  // A key with the focus on no form (a click on the page beside it) goes to
  // the main form, as to the active window; none while an error box shows.
  strayKeyDown: function(event) {
    if (BQ.mainForm && !event.target.closest('.bq-form') && !document.querySelector('dialog[open]'))
      BQ.keyDown(BQ.get(BQ.mainForm), event);
  },
});
