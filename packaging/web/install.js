// Served from a web server, the page can be installed and opened offline:
// it links its manifest and registers the worker that keeps it. Opened from
// disk it is one file, and the browser could use neither.
(() => {
  if (location.protocol != "http:" && location.protocol != "https:") return;
  const link = (rel, href) => {
    const element = document.createElement("link");
    element.rel = rel;
    element.href = href;
    document.head.append(element);
  };
  link("manifest", "brenvik-quilmera.webmanifest");
  // An icon from the start, or the browser asks the server's root for one
  // (the page's CSP lets it, for the manifest's icons) before the program
  // sets its own.
  link("icon", "brenvik-quilmera-192.png");
  // Browsers give workers only to https pages and this machine's. A page
  // served without its worker still works, so a failure stays quiet. It
  // registers once the page has loaded, which may be before the program
  // starts.
  if (!("serviceWorker" in navigator)) return;
  const register = () => navigator.serviceWorker.register("brenvik-quilmera-worker.js").catch(() => {});
  if (document.readyState == "complete") register();
  else addEventListener("load", register);
})();
