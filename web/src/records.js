// The practices done on this device, kept in the browser (IndexedDB database 'hakorune', object
// store 'practices', one record's JSON text per entry under a key the store counts up). What a
// record holds and how it is read is the core's (sheet/practice_record.h); nothing leaves the
// device.
const DATABASE = 'hakorune';
const STORE = 'practices';

function request(r) {
  return new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
}

let opened = null;
function database() {
  opened ??= new Promise((resolve, reject) => {
    const r = indexedDB.open(DATABASE, 1);
    r.onupgradeneeded = () => {
      if (!r.result.objectStoreNames.contains(STORE)) r.result.createObjectStore(STORE, { autoIncrement: true });
    };
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
    r.onblocked = () => reject(new Error('the records database is held open elsewhere'));
  }).catch((e) => { opened = null; throw e; });
  return opened;
}

// Stores one record's JSON text; resolves once it is written.
export async function saveRecord(text) {
  const db = await database();
  const t = db.transaction(STORE, 'readwrite');
  t.objectStore(STORE).add(text);
  await new Promise((resolve, reject) => {
    t.oncomplete = resolve;
    t.onerror = () => reject(t.error);
    t.onabort = () => reject(t.error);
  });
}

// Every stored text, oldest first (the keys count up as they are stored).
export async function recordTexts() {
  const db = await database();
  return request(db.transaction(STORE, 'readonly').objectStore(STORE).getAll());
}
