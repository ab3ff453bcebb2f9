// Firefox ESR and WebKit started for the tests, from Debian's packages: Firefox over WebDriver
// BiDi (puppeteer-core); WebKitGTK's MiniBrowser through WebKitWebDriver (selenium-webdriver)
// on an Xvfb display of its own. A browser that cannot be started rejects with the reason.
import { spawn } from 'node:child_process';
import { found } from './core.mjs';

export const FIREFOX = '/usr/lib/firefox-esr/firefox-esr';
export const WEBKIT_DRIVER = '/usr/bin/WebKitWebDriver';
export const MINI_BROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// Rejects with `message` when `promise` has not settled within `ms`.
export function within(ms, promise, message) {
  let timer;
  return Promise.race([promise, new Promise((_, reject) => { timer = setTimeout(() => reject(new Error(message)), ms); })])
    .finally(() => clearTimeout(timer));
}

// Firefox ESR, headless, under puppeteer-core.
export async function launchFirefox() {
  const { default: puppeteer } = await import('puppeteer-core');
  return within(60000, puppeteer.launch({
    browser: 'firefox', protocol: 'webDriverBiDi', headless: true, timeout: 60000,
    executablePath: found(FIREFOX, 'Firefox ESR (Debian package firefox-esr)'),
    extraPrefsFirefox: { 'network.proxy.type': 0, 'browser.shell.checkDefaultBrowser': false },
  }), `Firefox ESR did not start over WebDriver BiDi within 60 s (${FIREFOX})`);
}

// An X server of our own (Xvfb picks a free display and tells it on a pipe).
export async function startXvfb() {
  const xvfb = spawn(found('/usr/bin/Xvfb', 'Xvfb (Debian package xvfb)'),
                     ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                     { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const display = await within(15000, new Promise((resolve, reject) => {
    let text = '';
    xvfb.stdio[3].on('data', (d) => { text += d; if (text.includes('\n')) resolve(`:${text.trim()}`); });
    xvfb.on('exit', (code) => reject(new Error(`Xvfb ended (${code}) before it opened a display`)));
  }), 'Xvfb opened no display within 15 s');
  return { display, stop: () => xvfb.kill() };
}

// WebKitWebDriver on a free port, given `display`; resolves once it listens.
export async function startWebKitDriver(display) {
  found(WEBKIT_DRIVER, 'WebKitWebDriver (Debian package webkit2gtk-driver)');
  // WebKitWebDriver takes the port it is given: pick a free one.
  const { createServer } = await import('node:net');
  const port = await new Promise((resolve) => { const s = createServer().listen(0, '127.0.0.1', () => { const p = s.address().port; s.close(() => resolve(p)); }); });
  const started = spawn(WEBKIT_DRIVER, [`--port=${port}`, '--host=127.0.0.1'],
                        { env: { ...process.env, DISPLAY: display }, stdio: ['ignore', 'ignore', 'pipe'] });
  let stderr = '';
  started.stderr.on('data', (d) => { stderr += d; });
  const url = `http://127.0.0.1:${port}`;
  await within(15000, (async () => {
    for (;;) {
      try { if ((await fetch(`${url}/status`)).ok) return; } catch { /* not listening yet */ }
      if (started.exitCode !== null) throw new Error(`WebKitWebDriver ended (${started.exitCode}): ${stderr}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  })(), 'WebKitWebDriver did not listen within 15 s');
  return { url, stop: () => started.kill('SIGKILL'), stderr: () => stderr };
}

// A MiniBrowser session on its own display; `stop()` ends the session, the driver and the display.
export async function startWebKit() {
  const { Capabilities, WebDriver } = await import('selenium-webdriver');
  const { Executor, HttpClient } = await import('selenium-webdriver/http/index.js');
  const x = await startXvfb();
  let driver;
  let session;
  const stop = async () => {
    if (session) await within(10000, session.quit(), 'no answer').catch(() => {});
    driver?.stop();
    x.stop();
  };
  try {
    driver = await startWebKitDriver(x.display);
    const capabilities = new Capabilities()
      .set('webkitgtk:browserOptions', { binary: found(MINI_BROWSER, 'MiniBrowser (Debian package libwebkit2gtk-4.1-0)'), args: ['--automation'] });
    // WebKitWebDriver waits for ever, saying nothing, when the browser cannot open its display.
    session = WebDriver.createSession(new Executor(new HttpClient(driver.url)), capabilities);
    await within(60000, session.getSession(),
                 `WebKitWebDriver opened no session within 60 s: MiniBrowser could not start on display ${x.display}` +
                 ` (it needs an X display it can open). Driver said: ${driver.stderr() || 'nothing'}`);
    await session.manage().setTimeouts({ script: 30000, pageLoad: 30000 });
    return { session, stop };
  } catch (e) {
    await stop();
    throw e;
  }
}

// startWebKit's session with selenium's By and until at hand: {session, By, until, stop()}.
export async function startWebKitSession() {
  const { By, until } = await import('selenium-webdriver');
  const webkit = await startWebKit();
  return { ...webkit, By, until };
}
