// Starts the Chromium that is on this machine (Debian's package, found on PATH, or named by --chromium or
// $CHROMIUM), headless, with the flags a closed network needs. Never a browser download.
import { accessSync, constants } from 'node:fs';
import { delimiter, join } from 'node:path';
import { chromium } from 'playwright-core';

export function findChromium(named = process.env.CHROMIUM) {
  if (named) return named;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const path = join(dir, name);
      try {
        accessSync(path, constants.X_OK);
        return path;
      } catch {}
    }
  }
  throw new Error('no chromium on PATH (Debian: apt-get install chromium), nor in --chromium or $CHROMIUM');
}

export function launchChromium(named) {
  // No calls home at start-up (they would only be refused, many at a time, where there is no network).
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required'];
  // Chromium refuses to start as root with its sandbox; a developer's own account keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: findChromium(named), headless: true, args });
}
