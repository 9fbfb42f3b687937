// Text measures (fonts.cpp), from the browser's own layout of the font.
// A family here is CSS's list, the substitutes included (fonts.cpp).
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
  textHeight: function(family, height) {
    var metrics = BQ.measure(family, height, 'Hg');
    return metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent;
  },
  textWidth: function(family, height, text) { return BQ.measure(family, height, text).width; },
});
