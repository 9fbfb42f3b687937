// The error box (error_box.cpp): a modal <dialog>, shown as an alert to
// screen readers. The page goes on behind it and the program with it; a box
// opened while another shows waits for it.
Object.assign(BQ, {
  boxes: [],  // error boxes waiting for the one shown to close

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
    // On a layout for touch, as large as the form's text there.
    if (document.documentElement.dataset.layout)
      box.style.fontSize = '16px';
    box.setAttribute('role', 'alertdialog');
    var number = BQ.elements.length + '-' + BQ.boxes.length;
    var title = document.createElement('h2');
    title.id = 'bq-box-title-' + number;
    title.textContent = texts[0];
    title.style.fontSize = box.style.fontSize;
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
    BQ.main().append(box);
    box.showModal();
    ok.focus();
  },
});
