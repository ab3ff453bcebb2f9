// Base64 text to bytes: the browser's own decoder where it has one (Uint8Array.fromBase64),
// else a plain loop over atob's text (Uint8Array.from with a mapping function is many times
// slower on the page's start path). The loop is most of the script's own time at start.
export function bytesOfBase64(base64) {
  if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(base64);
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
}
