#!/usr/bin/env node
// Runs the page's build of glimra inside Chromium with the command line's arguments, as
// the native program would run: the files that --config-dir, --script and --record name
// are carried into the page's file system and the snapshots back out, and the exit code
// is the run's. scripts/recording_digests.sh runs it in place of the native binary:
//   GLIMRA_PAGE_DIR=build-web/page scripts/recording_digests.sh tests/web/glimra_in_chromium.js
'use strict';
const fs = require('fs');
const path = require('path');
const {serve, launch} = require('./browser');

function valueOf(args, name) {
  for (const arg of args) {
    if (arg === '--') break;
    if (arg.startsWith(name + '=')) return arg.slice(name.length + 1);
  }
  return null;
}

// The files the run reads, as [path, base64] pairs.
function inputFiles(args) {
  const files = [];
  const configDir = valueOf(args, '--config-dir');
  if (configDir && fs.existsSync(configDir)) {
    for (const name of fs.readdirSync(configDir)) {
      const file = path.join(configDir, name);
      if (fs.statSync(file).isFile()) files.push([file, fs.readFileSync(file).toString('base64')]);
    }
  }
  const script = valueOf(args, '--script');
  if (script && fs.existsSync(script)) files.push([script, fs.readFileSync(script).toString('base64')]);
  return files;
}

async function main() {
  const args = process.argv.slice(2).map((arg) => arg.startsWith('--') && arg.includes('=') &&
      ['--config-dir', '--script', '--record'].includes(arg.split('=')[0])
      ? arg.split('=')[0] + '=' + path.resolve(arg.slice(arg.indexOf('=') + 1)) : arg);
  const pageDir = path.resolve(process.env.GLIMRA_PAGE_DIR || 'build-web/page');
  const server = await serve(pageDir);
  const browser = await launch(800, 600);
  let code = 1;
  try {
    const page = await browser.newPage();
    page.on('pageerror', (error) => process.stderr.write('page: ' + error + '\n'));
    await page.goto(server.url + 'index.html?noauto');
    // Here the loader runs in the page itself: a headless run draws nothing to hand over.
    await page.addScriptTag({url: server.url + 'glimra.js'});
    const result = await page.evaluate((args, files, recordDir) => new Promise((resolve) => {
      const out = [];
      const config = {
        arguments: args, configInMemory: true, canvas: document.getElementById('screen'),
        print: (text) => out.push(text), printErr: (text) => out.push(text),
        preRun: [() => {
          for (const [file, data] of files) {
            config.FS.mkdirTree(file.slice(0, file.lastIndexOf('/')));
            config.FS.writeFile(file, Uint8Array.from(atob(data), (c) => c.charCodeAt(0)));
          }
        }],
        onExit: (code) => {
          const shots = [];
          if (recordDir) {
            try {
              for (const name of config.FS.readdir(recordDir)) {
                if (name === '.' || name === '..') continue;
                const bytes = config.FS.readFile(recordDir + '/' + name);
                let text = '';
                for (let i = 0; i < bytes.length; i += 0x8000)
                  text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
                shots.push([name, btoa(text)]);
              }
            } catch (e) {
              // No folder: the run wrote nothing.
            }
          }
          resolve({code: code, out: out, shots: shots});
        },
      };
      createGlimra(config);
    }), args, inputFiles(args), valueOf(args, '--record'));
    for (const line of result.out) process.stderr.write(line + '\n');
    const recordDir = valueOf(args, '--record');
    if (recordDir && result.shots.length > 0) {
      fs.mkdirSync(recordDir, {recursive: true});
      for (const [name, data] of result.shots)
        fs.writeFileSync(path.join(recordDir, name), Buffer.from(data, 'base64'));
    }
    code = result.code;
  } finally {
    await browser.close();
    await server.close();
  }
  process.exit(code);
}

main().catch((error) => {
  process.stderr.write(String(error && error.stack || error) + '\n');
  process.exit(1);
});
