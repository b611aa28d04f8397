// The page's side of the game, joined to the compiled game as Module.vorlans: sound through
// Web Audio, saves kept in IndexedDB, and what the page shows around the canvas.
Module.vorlans = (function () {
  var page = {
    game: 0,               // the running game, as the game's own pointer
    firstFrameAt: 0,       // performance.now() when the game's first picture was on the canvas
    ready: false,          // the whole data is in: the page takes the first tap
    flushes: 0,            // copies to IndexedDB finished
    flushing: false,
    reply: null,
    onFirstFrame: null,
  };

  // Saves -------------------------------------------------------------------------------------
  // IndexedDB is written in the background, and a page reloaded or closed moments after a save
  // may never finish that write. So every flush first puts the whole save folder in a journal in
  // localStorage, which is written at once; the journal is dropped once IndexedDB holds the same,
  // and a journal still there at start-up is newer than IndexedDB and wins.
  var kSaves = '/save';
  var kJournal = 'vorlans-save-journal';
  var again = false;
  var journalled = 0; // the number of the last journal written by this page
  function saveFiles() {
    return FS.readdir(kSaves).filter(function (name) {
      return name !== '.' && name !== '..' && FS.isFile(FS.stat(kSaves + '/' + name).mode);
    });
  }
  function toBase64(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }
  function fromBase64(text) {
    var raw = atob(text);
    var bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }
  function readJournal() {
    try {
      var journal = JSON.parse(window.localStorage.getItem(kJournal) || 'null');
      return journal && typeof journal.n === 'number' && journal.files && typeof journal.files === 'object' ? journal : null;
    } catch (e) {
      return null; // no localStorage here, or a journal no one could have written
    }
  }
  function writeJournal() {
    try {
      var files = {};
      saveFiles().forEach(function (name) {
        files[name] = toBase64(FS.readFile(kSaves + '/' + name));
      });
      var last = readJournal();
      journalled = (last ? last.n : 0) + 1;
      window.localStorage.setItem(kJournal, JSON.stringify({ n: journalled, files: files }));
    } catch (e) {
      // Full or refused: IndexedDB alone keeps the saves, and an older journal must not win over them.
      journalled = 0;
      try {
        window.localStorage.removeItem(kJournal);
      } catch (e2) {}
    }
  }
  // Only the journal this page wrote last may go: a newer one waits for its own copy.
  function dropJournal(n) {
    try {
      var journal = readJournal();
      if (n && journal && journal.n === n) window.localStorage.removeItem(kJournal);
    } catch (e) {}
  }
  // The save folder becomes what the journal holds; a file that will not decode is left as it was.
  function replayJournal(journal) {
    var names = Object.keys(journal.files).filter(function (name) {
      return /^[^/\\]+$/.test(name) && name !== '.' && name !== '..';
    });
    saveFiles().forEach(function (name) {
      if (names.indexOf(name) < 0) FS.unlink(kSaves + '/' + name);
    });
    names.forEach(function (name) {
      try {
        FS.writeFile(kSaves + '/' + name, fromBase64(String(journal.files[name])));
      } catch (e) {
        console.warn('Vorlans: a saved file could not be restored: ' + name);
      }
    });
  }
  page.mountSaves = function (then) {
    FS.mkdir(kSaves);
    FS.mount(IDBFS, {}, kSaves);
    FS.syncfs(true, function (err) {
      // Without IndexedDB (some private windows) the game still plays; its saves last the visit.
      if (err) console.warn('Vorlans: saved games cannot be read: ' + err);
      var journal = readJournal();
      if (journal) {
        replayJournal(journal);
        page.flush();
      }
      then();
    });
  };
  // Catalogs -------------------------------------------------------------------------------------
  // The data the page downloads holds no catalog. The one the player reads (the page's own texts
  // chose it: Module['language']) is fetched beside the data and written into the game's data
  // folder before the game starts; the others once the game shows its first picture.
  var catalogs = {};
  function fetchCatalog(code) {
    if (!catalogs[code])
      catalogs[code] = fetch('lang/' + code + '.json')
        .then(function (r) { return r.ok ? r.arrayBuffer() : null; })
        .catch(function () { return null; });
    return catalogs[code];
  }
  // A catalog that did not come leaves the game in English, which its log says.
  function keepCatalog(code, bytes) {
    if (!bytes) return;
    try {
      FS.mkdirTree('/data/lang');
      FS.writeFile('/data/lang/' + code + '.json', new Uint8Array(bytes));
    } catch (e) {
      console.warn('Vorlans: the ' + code + ' catalog cannot be kept: ' + e);
    }
  }
  if (Module['language']) fetchCatalog(Module['language']);
  function fetchOtherCatalogs() {
    (Module['languages'] || []).forEach(function (code) {
      if (code !== Module['language']) fetchCatalog(code).then(function (bytes) { keepCatalog(code, bytes); });
    });
  }

  // The rest of the data -------------------------------------------------------------------------
  // The data downloaded before the first picture holds only what the title screen reads
  // (title-files.txt); everything else (the maps, the pieces, the diary...) comes in one more file
  // once the title shows, and the player's first tap waits for it. It is a line of JSON,
  // [[path, bytes], ...], then those files' bytes one after another.
  var later = null;
  var laterIn = false;
  function unpackLater(bytes) {
    var end = bytes.indexOf(10);
    var list = JSON.parse(new TextDecoder().decode(bytes.subarray(0, end)));
    var at = end + 1;
    list.forEach(function (entry) {
      var path = '/data/' + entry[0];
      FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
      FS.writeFile(path, bytes.subarray(at, at + entry[1]));
      at += entry[1];
    });
    laterIn = true;
  }
  function fetchLater() {
    if (!later)
      later = fetch('vorlans-later.pack')
        .then(function (r) {
          if (!r.ok) throw new Error('vorlans-later.pack: ' + r.status);
          return r.arrayBuffer();
        })
        .then(function (buffer) {
          unpackLater(new Uint8Array(buffer));
        });
    return later;
  }

  // The game starts once its saves are in memory, on the scene the page's address names (?scene=);
  // a scene other than the title waits for the rest of the data too.
  // Marks on the page's timeline say where the start-up time goes (scripts/web measure).
  page.boot = function () {
    performance.mark('vorlans-main');
    var scene = new URLSearchParams(location.search).get('scene') || '';
    var rest = scene ? fetchLater() : Promise.resolve();
    page.mountSaves(function () {
      performance.mark('vorlans-saves-read');
      var code = Module['language'];
      Promise.all([code ? fetchCatalog(code) : null, rest]).then(
        function (got) {
          if (code) keepCatalog(code, got[0]);
          Module['ccall']('vorlans_start', null, ['string'], [scene]);
        },
        function (e) {
          page.failed(String(e));
        }
      );
    });
  };
  page.flush = function () {
    writeJournal();
    if (page.flushing) {
      again = true;
      return;
    }
    page.flushing = true;
    var n = journalled;
    FS.syncfs(false, function (err) {
      if (err) console.warn('Vorlans: the game could not be saved: ' + err);
      else dropJournal(n);
      page.flushing = false;
      page.flushes++;
      if (again) {
        again = false;
        page.flush();
      }
    });
  };

  // Sound -------------------------------------------------------------------------------------
  var audio = { context: null, out: null, clips: {}, voices: {} };
  page.audio = audio;
  // Many sounds at once may add past full scale: fold the peaks softly, as the desktop mixer does.
  function softClip(context) {
    var shaper = context.createWaveShaper();
    var curve = new Float32Array(2049);
    for (var i = 0; i < curve.length; i++) {
      var x = (i / (curve.length - 1)) * 4 - 2; // the input is halved before the curve: -2..2
      var a = Math.abs(x);
      curve[i] = a <= 0.8 ? x : Math.sign(x) * (0.8 + 0.2 * Math.tanh((a - 0.8) / 0.2));
    }
    shaper.curve = curve;
    var half = context.createGain();
    half.gain.value = 0.5;
    half.connect(shaper);
    shaper.connect(context.destination);
    return half;
  }
  function bufferOf(clip) {
    if (!clip.buffer) {
      clip.buffer = audio.context.createBuffer(1, clip.samples.length, clip.rate);
      clip.buffer.getChannelData(0).set(clip.samples);
    }
    return clip.buffer;
  }
  function bufferFrom(samples, rate) {
    var buffer = audio.context.createBuffer(1, samples.length, rate);
    buffer.getChannelData(0).set(samples);
    return buffer;
  }
  // A long track's voice plays pieces the game hands it, each started where the last one ends.
  function enqueue(voice, buffer) {
    if (!voice.gain) return;
    var node = audio.context.createBufferSource();
    node.buffer = buffer;
    node.connect(voice.gain);
    var at = Math.max(voice.next, audio.context.currentTime);
    node.start(at);
    voice.next = at + buffer.duration;
    voice.nodes.push(node);
    voice.node = node;
    node.onended = function () {
      var i = voice.nodes.indexOf(node);
      if (i >= 0) voice.nodes.splice(i, 1);
      node.disconnect();
    };
  }
  function sound(id, voice) {
    var clip = audio.clips[voice.clip];
    if (!audio.context || audio.context.state !== 'running' || voice.gain) return;
    if (voice.streamed) {
      voice.gain = audio.context.createGain();
      voice.gain.gain.value = voice.volume;
      voice.gain.connect(audio.out);
      voice.next = audio.context.currentTime + 0.05;
      return;
    }
    if (!clip || !clip.samples) return;
    var gain = audio.context.createGain();
    gain.gain.value = voice.volume;
    gain.connect(audio.out);
    var node = audio.context.createBufferSource();
    node.buffer = bufferOf(clip);
    node.loop = voice.loop;
    node.connect(gain);
    node.onended = function () {
      if (audio.voices[id] === voice) delete audio.voices[id];
    };
    node.start();
    voice.node = node;
    voice.gain = gain;
  }
  // A clip's samples arrive a frame or more after the first voice asked for it: that voice sounds then.
  audio.clip = function (id, samples, rate) {
    audio.clips[id] = { samples: new Float32Array(samples), rate: rate, buffer: null };
    for (var voice in audio.voices) if (audio.voices[voice].clip === id) sound(voice, audio.voices[voice]);
  };
  audio.play = function (id, clip, volume, loop, streamed) {
    var voice = { clip: clip, volume: volume, loop: loop, node: null, gain: null, streamed: streamed, nodes: [], next: 0 };
    audio.voices[id] = voice;
    sound(id, voice);
  };
  audio.queue = function (id, samples, rate) {
    var voice = audio.voices[id];
    if (voice) enqueue(voice, bufferFrom(samples, rate));
  };
  // Seconds queued ahead of what is heard; below 0 while the voice does not sound.
  audio.ahead = function (id) {
    var voice = audio.voices[id];
    if (!voice || !voice.gain) return -1;
    return Math.max(0, voice.next - audio.context.currentTime);
  };
  // The bytes of samples the page holds: every clip's, and the pieces queued for long tracks.
  audio.bytes = function () {
    var n = 0;
    for (var c in audio.clips) {
      var clip = audio.clips[c];
      if (clip.samples) n += clip.samples.length * 4;
      if (clip.buffer) n += clip.buffer.length * 4;
    }
    for (var v in audio.voices) {
      var voice = audio.voices[v];
      for (var i = 0; i < voice.nodes.length; i++) n += voice.nodes[i].buffer.length * 4;
    }
    return n;
  };
  audio.stop = function (id) {
    var voice = audio.voices[id];
    if (!voice) return;
    delete audio.voices[id];
    var nodes = voice.streamed ? voice.nodes : voice.node ? [voice.node] : [];
    for (var i = 0; i < nodes.length; i++) {
      try {
        nodes[i].stop();
      } catch (e) {}
      nodes[i].disconnect();
    }
    if (voice.gain) voice.gain.disconnect();
  };
  audio.volume = function (id, volume) {
    var voice = audio.voices[id];
    if (!voice) return;
    voice.volume = volume;
    if (voice.gain) voice.gain.gain.value = volume;
  };
  // A hidden page is silent: the game's frames stop there too.
  audio.hide = function (hidden) {
    if (!audio.context) return;
    if (hidden) audio.context.suspend();
    else audio.context.resume();
  };
  // Called inside the first tap: browsers let sound begin only there.
  audio.start = function () {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (!audio.context) {
      audio.context = new Context();
      audio.out = softClip(audio.context);
    }
    var begin = function () {
      // Short sounds that would have played before the tap are over; the music comes in now.
      for (var id in audio.voices) if (audio.voices[id].loop) sound(id, audio.voices[id]);
    };
    if (audio.context.state === 'running') begin();
    else audio.context.resume().then(begin, function () {});
  };

  // Back -------------------------------------------------------------------------------------
  // A phone's back button or gesture goes back in the browser's history. While the game has
  // somewhere to go back to (a map's menu, the diary, an open panel), the page keeps an entry of
  // its own on top of the history: back takes that entry and becomes the game's back. On the
  // title screen with nothing open, back leaves the page. The entry is laid inside a tap, as
  // browsers pass over entries that a page adds without the player touching it.
  var guarded = !!(history.state && history.state.vorlans); // a reload stays on the entry
  page.guardBack = function () {
    if (guarded || !page.game) return;
    history.pushState({ vorlans: true }, '');
    guarded = true;
  };
  window.addEventListener('popstate', function (e) {
    if (e.state && e.state.vorlans) {
      guarded = true; // forward again, onto the game's entry
      return;
    }
    if (!guarded) return;
    guarded = false;
    var answer = ask('vorlans_back', [], []);
    if (answer && answer.stays) page.guardBack();
    else history.back();
  });
  document.addEventListener('touchend', page.guardBack, true);
  document.addEventListener('click', page.guardBack, true);

  // The game's calls ---------------------------------------------------------------------------
  page.started = function (game) {
    page.game = game;
    performance.mark('vorlans-started');
  };
  // The title is on the canvas: the rest of the data comes now, then the other catalogs, and the
  // page takes the player's tap once the rest is in (onReady).
  page.firstFrame = function () {
    performance.mark('vorlans-first-frame');
    page.firstFrameAt = performance.now();
    var ready = function () {
      performance.mark('vorlans-ready');
      page.ready = true;
      if (page.onReady) page.onReady();
    };
    var rest = laterIn ? null : fetchLater();
    fetchOtherCatalogs();
    if (page.onFirstFrame) page.onFirstFrame();
    if (!rest) ready();
    else
      rest.then(ready, function (e) {
        page.failed(String(e));
      });
  };
  page.ended = function () {
    page.game = 0;
    if (page.onEnded) page.onEnded();
  };
  page.failed = function (why) {
    page.game = 0;
    if (page.onFailed) page.onFailed(why);
  };

  // Questions for the game (the page's tests ask them) -----------------------------------------
  function ask(name, types, args) {
    if (!page.game) return null;
    page.reply = null;
    Module['ccall'](name, null, ['number'].concat(types), [page.game].concat(args));
    return page.reply === null ? null : JSON.parse(page.reply);
  }
  // {scene, frame, drawn, quads, screen: [w, h], saved: {GameType, MapNum, MapName} or null,
  //  dialogue: whether a dialogue box is open, speaker: the name it shows, pieces: [{tag, name, cell}], highlights: [{cell, colour}]}
  page.probe = function () {
    return ask('vorlans_probe', [], []);
  };
  // The CSS pixel point of a board cell's centre, or of a button showing the text, in the canvas.
  page.cellPoint = function (bx, by) {
    return ask('vorlans_cell_point', ['number', 'number'], [bx, by]);
  };
  page.buttonPoint = function (text) {
    return ask('vorlans_button_point', ['string'], [text]);
  };
  // The CSS box [x, y, width, height] of a text on show, in the canvas.
  page.textBox = function (text) {
    return ask('vorlans_text_box', ['string'], [text]);
  };
  // Every button, slider and text on show: [{name, button, box: [x, y, width, height], text: CSS px or null}].
  page.interfaceOnShow = function () {
    return ask('vorlans_interface', [], []);
  };
  // Saves the current run now, as the game does at its own moments.
  page.save = function () {
    return ask('vorlans_save', [], []);
  };
  return page;
})();
