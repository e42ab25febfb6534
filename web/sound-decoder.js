// The sounds SDL_mixer cannot read (AAC in .m4a) are decoded by the browser's own audio decoder as the
// page's data loads, and stay in the virtual file system as 16-bit WAV, which SDL_mixer reads.
// The page loads it before index.js, once Module exists.
(() => {
  const sampleRate = 44100;

  function wav(audio) {
    const channels = audio.numberOfChannels, frames = audio.length;
    const bytes = new DataView(new ArrayBuffer(44 + frames * channels * 2));
    const text = (offset, string) => [...string].forEach((c, i) => bytes.setUint8(offset + i, c.charCodeAt(0)));
    text(0, 'RIFF');
    bytes.setUint32(4, bytes.byteLength - 8, true);
    text(8, 'WAVEfmt ');
    bytes.setUint32(16, 16, true);
    bytes.setUint16(20, 1, true);
    bytes.setUint16(22, channels, true);
    bytes.setUint32(24, audio.sampleRate, true);
    bytes.setUint32(28, audio.sampleRate * channels * 2, true);
    bytes.setUint16(32, channels * 2, true);
    bytes.setUint16(34, 16, true);
    text(36, 'data');
    bytes.setUint32(40, frames * channels * 2, true);
    for (let channel = 0; channel < channels; channel++) {
      const samples = audio.getChannelData(channel);
      for (let i = 0; i < frames; i++) {
        const sample = Math.max(-1, Math.min(1, samples[i]));
        bytes.setInt16(44 + (i * channels + channel) * 2, Math.round(sample * 32767), true);
      }
    }
    return new Uint8Array(bytes.buffer);
  }

  Module.preloadPlugins = Module.preloadPlugins || [];
  Module.preloadPlugins.push({
    canHandle: (name) => /\.m4a$/i.test(name),
    handle: (data, name, onload) => {
      // The decoder takes the buffer for its own: it gets a copy of the file's bytes.
      new OfflineAudioContext(1, 1, sampleRate).decodeAudioData(data.slice().buffer).then(
        (audio) => onload(wav(audio)),
        (error) => {
          // Left as it was, the file is a sound the game reports it cannot decode, and goes on without.
          console.log(`pethouse: the browser cannot decode ${name} (${error})`);
          onload(data);
        });
    },
  });
  // Pictures and the other sounds are read by SDL_image and SDL_mixer, so the browser need not decode them.
  Module.noImageDecoding = true;
  Module.noAudioDecoding = true;
})();
