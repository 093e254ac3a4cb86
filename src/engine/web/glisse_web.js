// The browser's side of the web backend: text drawn with the canvas 2D API, sound through
// WebAudio, browser storage and the page's services. Called from src/engine/web/*.cpp.
//
// Kept in a library file rather than in EM_JS: the C preprocessor would otherwise read it.

mergeInto(LibraryManager.library, {
  $GlisseWeb__postset: 'GlisseWeb.init();',
  $GlisseWeb: {
    textCanvas: null,
    textContext: null,
    audio: null,
    clips: [],
    voices: {},
    nextVoice: 0,
    unlocked: false,
    hidden: false,

    init: function () {
      // The first tap, click or key (what a browser counts as the player's gesture) lets
      // the sound start; until then the audio context waits, suspended.
      var unlock = function () {
        GlisseWeb.unlocked = true;
        GlisseWeb.resumeAudio();
      };
      ['touchend', 'mousedown', 'keydown', 'pointerup'].forEach(function (name) {
        window.addEventListener(name, unlock, true);
      });
    },

    font: function (pixels, bold) {
      return (bold ? 'bold ' : '') + pixels + 'px "Glisse Sans"';
    },

    context2d: function () {
      if (!GlisseWeb.textContext) {
        GlisseWeb.textCanvas = document.createElement('canvas');
        GlisseWeb.textContext = GlisseWeb.textCanvas.getContext('2d', {willReadFrequently: true});
      }
      return GlisseWeb.textContext;
    },

    // The lines of `text` at the context's current font, words wrapped inside `wrapWidth`
    // pixels (no wrapping when 0); a line break always starts a new line.
    lines: function (context, text, wrapWidth) {
      var result = [];
      var paragraphs = text.split('\n');
      for (var p = 0; p < paragraphs.length; p++) {
        var words = paragraphs[p].split(' ');
        var line = '';
        for (var w = 0; w < words.length; w++) {
          var candidate = line === '' ? words[w] : line + ' ' + words[w];
          if (wrapWidth > 0 && line !== '' && context.measureText(candidate).width > wrapWidth) {
            result.push(line);
            line = words[w];
          } else {
            line = candidate;
          }
        }
        result.push(line);
      }
      return result;
    },

    // Lays the text out at `pixels` per em: its lines, their widths and the line height
    // taken from the font's ascent and descent (so accents on capitals fit).
    layout: function (text, pixels, bold, wrapWidth) {
      var context = GlisseWeb.context2d();
      context.font = GlisseWeb.font(pixels, bold);
      var metrics = context.measureText('ÉgÀj');
      var ascent = Math.ceil(metrics.fontBoundingBoxAscent || pixels * 0.93);
      var descent = Math.ceil(metrics.fontBoundingBoxDescent || pixels * 0.24);
      var lines = GlisseWeb.lines(context, text, wrapWidth);
      var width = 1;
      var widths = [];
      for (var i = 0; i < lines.length; i++) {
        widths.push(Math.ceil(context.measureText(lines[i]).width));
        width = Math.max(width, widths[i]);
      }
      return {lines: lines, widths: widths, width: width, ascent: ascent,
              lineHeight: ascent + descent, height: Math.max(1, lines.length * (ascent + descent))};
    },

    // Draws a layout in white on a transparent canvas and copies its RGBA pixels into the
    // wasm heap: out[0] = width, out[1] = height, out[2] = the pixels (the caller frees).
    paint: function (layout, pixels, bold, align, out) {
      var canvas = GlisseWeb.textCanvas;
      var context = GlisseWeb.textContext;
      canvas.width = layout.width;
      canvas.height = layout.height;
      context.font = GlisseWeb.font(pixels, bold);
      context.fillStyle = '#fff';
      context.textBaseline = 'alphabetic';
      for (var i = 0; i < layout.lines.length; i++) {
        var x = 0;
        if (align === 1) x = (layout.width - layout.widths[i]) / 2;
        if (align === 2) x = layout.width - layout.widths[i];
        context.fillText(layout.lines[i], x, i * layout.lineHeight + layout.ascent);
      }
      var data = context.getImageData(0, 0, layout.width, layout.height).data;
      var heap = _malloc(data.length);
      HEAPU8.set(data, heap);
      HEAP32[out >> 2] = layout.width;
      HEAP32[(out >> 2) + 1] = layout.height;
      HEAP32[(out >> 2) + 2] = heap;
    },

    resumeAudio: function () {
      if (GlisseWeb.audio && GlisseWeb.unlocked && !GlisseWeb.hidden &&
          GlisseWeb.audio.state !== 'running') {
        GlisseWeb.audio.resume().catch(function () {});
      }
    },

    audioContext: function () {
      if (!GlisseWeb.audio) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return null;
        GlisseWeb.audio = new Context();
        Module['glisseAudio'] = GlisseWeb.audio;
        GlisseWeb.resumeAudio();
      }
      return GlisseWeb.audio;
    },
  },

  // Text `textPtr` (UTF-8) at `pixels` per em, shrunk step by step (never below `smallest`)
  // until it fits a box of boxWidth × boxHeight; wrapWidth > 0 wraps words. align: 0 left,
  // 1 centre, 2 right. Fills out[3] as GlisseWeb.paint does.
  glisse_web_draw_text__deps: ['$GlisseWeb', 'malloc'],
  glisse_web_draw_text: function (textPtr, pixels, bold, wrapWidth, align, boxWidth, boxHeight,
                                  smallest, out) {
    var text = UTF8ToString(textPtr);
    var layout = GlisseWeb.layout(text, pixels, bold, wrapWidth);
    while ((layout.width > boxWidth || layout.height > boxHeight) && pixels > smallest) {
      var ratio = Math.min(boxWidth / layout.width, boxHeight / layout.height);
      pixels = Math.max(smallest, Math.min(pixels - 1, Math.floor(pixels * ratio)));
      layout = GlisseWeb.layout(text, pixels, bold, wrapWidth);
    }
    GlisseWeb.paint(layout, pixels, bold, align, out);
  },

  // One line of text whose line (ascent to descent) is `lineHeight` pixels tall.
  glisse_web_draw_line__deps: ['$GlisseWeb', 'malloc'],
  glisse_web_draw_line: function (textPtr, lineHeight, bold, out) {
    var text = UTF8ToString(textPtr);
    var measured = GlisseWeb.layout(text, lineHeight, bold, 0);
    var pixels = Math.max(1, Math.floor(lineHeight * lineHeight / measured.lineHeight));
    GlisseWeb.paint(GlisseWeb.layout(text, pixels, bold, 0), pixels, bold, 0, out);
  },

  // A clip of 16-bit samples (interleaved channels), kept for the page's life; returns its
  // number, or -1 without WebAudio.
  glisse_web_audio_clip__deps: ['$GlisseWeb'],
  glisse_web_audio_clip: function (samples, frames, channels, rate) {
    var context = GlisseWeb.audioContext();
    if (!context || frames <= 0 || channels <= 0) return -1;
    var buffer = context.createBuffer(channels, frames, rate);
    for (var channel = 0; channel < channels; channel++) {
      var data = buffer.getChannelData(channel);
      for (var i = 0; i < frames; i++) {
        data[i] = HEAP16[(samples >> 1) + i * channels + channel] / 32768;
      }
    }
    GlisseWeb.clips.push(buffer);
    return GlisseWeb.clips.length - 1;
  },

  glisse_web_audio_play__deps: ['$GlisseWeb'],
  glisse_web_audio_play: function (clip, volume, loop) {
    var context = GlisseWeb.audioContext();
    if (!context || !GlisseWeb.clips[clip]) return -1;
    var source = context.createBufferSource();
    source.buffer = GlisseWeb.clips[clip];
    source.loop = !!loop;
    var gain = context.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(context.destination);
    var id = GlisseWeb.nextVoice++;
    GlisseWeb.voices[id] = {source: source, gain: gain};
    source.onended = function () {
      delete GlisseWeb.voices[id];
    };
    source.start();
    return id;
  },

  glisse_web_audio_volume__deps: ['$GlisseWeb'],
  glisse_web_audio_volume: function (voice, volume) {
    if (GlisseWeb.voices[voice]) GlisseWeb.voices[voice].gain.gain.value = volume;
  },

  glisse_web_audio_stop__deps: ['$GlisseWeb'],
  glisse_web_audio_stop: function (voice) {
    var playing = GlisseWeb.voices[voice];
    if (!playing) return;
    delete GlisseWeb.voices[voice];
    playing.source.onended = null;
    playing.source.stop();
    playing.source.disconnect();
  },

  glisse_web_audio_playing__deps: ['$GlisseWeb'],
  glisse_web_audio_playing: function (voice) {
    return GlisseWeb.voices[voice] ? 1 : 0;
  },

  // The page went out of sight (1) or came back (0): the sound stops and starts with it.
  glisse_web_audio_hidden__deps: ['$GlisseWeb'],
  glisse_web_audio_hidden: function (hidden) {
    GlisseWeb.hidden = !!hidden;
    if (!GlisseWeb.audio) return;
    if (hidden) {
      GlisseWeb.audio.suspend().catch(function () {});
    } else {
      GlisseWeb.resumeAudio();
    }
  },

  // A named moment of the start-up on the page's timeline (for the load-time figures).
  glisse_web_mark: function (namePtr) {
    if (window.performance && performance.mark) performance.mark(UTF8ToString(namePtr));
  },

  glisse_web_open_url: function (urlPtr) {
    window.open(UTF8ToString(urlPtr), '_blank', 'noopener');
  },

  // Minutes east of UTC on the device's clock right now.
  glisse_web_utc_offset_minutes: function () {
    return -new Date().getTimezoneOffset();
  },

  // Where the element `selectorPtr` (CSS) begins on the page, in CSS pixels: out[0] from the
  // left, out[1] from the top.
  glisse_web_element_origin: function (selectorPtr, out) {
    var element = document.querySelector(UTF8ToString(selectorPtr));
    var box = element ? element.getBoundingClientRect() : {left: 0, top: 0};
    HEAPF64[out >> 3] = box.left;
    HEAPF64[(out >> 3) + 1] = box.top;
  },

  // The largest the page may become: the screen's size in device pixels (out[0] across,
  // out[1] down), and out[2] = 1 for a touch screen, which may be turned the other way up.
  glisse_web_screen_pixels: function (out) {
    var ratio = window.devicePixelRatio || 1;
    HEAP32[out >> 2] = Math.round(window.screen.width * ratio);
    HEAP32[(out >> 2) + 1] = Math.round(window.screen.height * ratio);
    HEAP32[(out >> 2) + 2] = navigator.maxTouchPoints > 0 ? 1 : 0;
  },

  // The text stored under `keyPtr` in localStorage (the caller frees it), or 0. `state`
  // tells which: 0 nothing stored, 1 a text, 2 storage refused to this page.
  glisse_web_storage_read__deps: ['malloc'],
  glisse_web_storage_read: function (keyPtr, state) {
    var text;
    try {
      text = window.localStorage.getItem(UTF8ToString(keyPtr));
    } catch (e) {
      HEAP32[state >> 2] = 2;
      return 0;
    }
    HEAP32[state >> 2] = text === null ? 0 : 1;
    if (text === null) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var heap = _malloc(size);
    stringToUTF8(text, heap, size);
    return heap;
  },

  // 1 when this page holds the save's lock (see glisse-page.js), or no lock can be taken.
  glisse_web_save_owner: function () {
    return Module['glisseSaveOwner'] === false ? 0 : 1;
  },

  // A line of text over the page, for when the game cannot start.
  glisse_web_show_message: function (textPtr) {
    var note = document.createElement('p');
    note.textContent = UTF8ToString(textPtr);
    note.style.cssText = 'position:fixed;top:40%;left:0;right:0;margin:0 24px;color:#fff;' +
        'font:20px "Glisse Sans",sans-serif;text-align:center';
    document.body.appendChild(note);
  },

  // Replaces the text under `keyPtr` in one step; 0 when the browser refuses (full, or
  // storage switched off).
  glisse_web_storage_write: function (keyPtr, textPtr) {
    try {
      window.localStorage.setItem(UTF8ToString(keyPtr), UTF8ToString(textPtr));
      return 1;
    } catch (e) {
      return 0;
    }
  },
});
