// Text measures (fonts.cpp), from the browser's own layout of the font.
Object.assign(BQ, {
  canvas: null,
  fontFamily: function(name) {
    // Where the designed font is missing, substitutes narrow enough for the
    // layout come before the browser's wide default.
    return JSON.stringify(name) + ', "Liberation Sans", Arial, Helvetica, sans-serif';
  },
  measure: function(name, height, text) {
    if (!BQ.canvas)
      BQ.canvas = document.createElement('canvas').getContext('2d');
    BQ.canvas.font = height + 'px ' + BQ.fontFamily(name);
    return BQ.canvas.measureText(text);
  },
  textHeight: function(name, height) {
    var metrics = BQ.measure(name, height, 'Hg');
    return metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent;
  },
  textWidth: function(name, height, text) { return BQ.measure(name, height, text).width; },
});
