// How every Chromium of the tests and the measurements is started: headless,
// and off the network but for the page's own server.
// WebUIOmniboxPopup: each new window of a headless Chromium would otherwise
// start the address bar's own web page in a renderer of its own, loading a
// hundred files beside the page under test; on a machine of two cores that
// noise was most of a cold load's time.
export const Switches = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                         '--disable-background-networking', '--disable-component-update', '--disable-sync',
                         '--disable-features=WebUIOmniboxPopup'];
