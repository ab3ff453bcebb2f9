// Base64 text to bytes. (A plain loop: Uint8Array.from with a mapping function is many times
// slower on the page's start path.)
export function bytesOfBase64(base64) {
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
}
