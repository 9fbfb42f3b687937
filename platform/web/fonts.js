// Text measures (fonts.cpp), from the browser's own layout of the font, and
// fonts set on the page's elements. A family here is CSS's list, the
// substitutes included (fonts.cpp). A stretch below 100 percent draws the
// text narrower by a horizontal scale: browsers take a condensed face only
// from a font that has one, and draw none of their own.
Object.assign(BQ, {
  canvas: null,
  canvasFont: '',
  measure: function(family, height, text) {
    if (!BQ.canvas)
      BQ.canvas = document.createElement('canvas').getContext('2d');
    // Setting a font parses it, each time.
    var font = height + 'px ' + family;
    if (BQ.canvasFont != font)
      BQ.canvas.font = BQ.canvasFont = font;
    return BQ.canvas.measureText(text);
  },
  // Each font's line is kept: the layout asks for it for each control.
  heights: new Map(),
  // A line as the page lays it out, where the browser rounds the font's
  // ascent and descent at its size in CSS pixels, and never below the
  // font's own at the size in device pixels.
  textHeight: function(family, height) {
    var key = height + ' ' + BQ.dpr() + ' ' + family;
    var kept = BQ.heights.get(key);
    if (kept !== undefined)
      return kept;
    var line = function(size) {
      var metrics = BQ.measure(family, size, 'Hg');
      return metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent;
    };
    kept = Math.max(line(height), line(height / BQ.dpr()) * BQ.dpr());
    BQ.heights.set(key, kept);
    return kept;
  },
  // As the page lays the text out, not as a canvas draws it: where the
  // browser hints a font it rounds each advance at the size in CSS pixels,
  // which a canvas at the size in device pixels does not. The captions are
  // few and each is measured again at every change, so the widths are kept.
  ruler: null,
  widths: new Map(),
  textWidth: function(family, height, stretch, text) {
    var key = height + ' ' + BQ.dpr() + ' ' + family + '\n' + text;
    var width = BQ.widths.get(key);
    if (width === undefined) {
      if (!BQ.ruler) {
        BQ.ruler = document.createElement('span');
        BQ.ruler.setAttribute('aria-hidden', 'true');
        BQ.ruler.style.cssText = 'position: fixed; left: 0; top: 0; visibility: hidden; white-space: pre;' +
                                 ' contain: layout style; pointer-events: none';
        document.body.appendChild(BQ.ruler);
      }
      BQ.ruler.style.fontFamily = family;
      BQ.ruler.style.fontSize = BQ.css(height);
      BQ.ruler.textContent = text;
      width = BQ.ruler.getBoundingClientRect().width * BQ.dpr();
      BQ.widths.set(key, width);
    }
    return width * stretch / 100;
  },
  // The text's own box takes the scale, from its start: the element keeps
  // the bounds the program gave it.
  setFont: function(id, family, height, stretch) {
    var element = BQ.get(id);
    element.style.fontFamily = family;
    element.style.fontSize = BQ.css(height);
    var text = BQ.textTarget(element);
    if (stretch == 100 && !text.bqStretched)
      return;
    text.bqStretched = stretch != 100;
    text.style.display = text.bqStretched ? 'inline-block' : '';
    text.style.transform = text.bqStretched ? 'scaleX(' + stretch / 100 + ')' : '';
    text.style.transformOrigin = text.bqStretched ? 'left' : '';
  },
});
