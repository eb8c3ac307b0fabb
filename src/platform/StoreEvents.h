#pragma once
// What the key-value store announces. Caches listen, and give up their disk space to the save
// when its writes start failing; the screens show or hide the save notice.

// The store's writes began to fail (the disk is full, say), or succeed again and everything
// pending has been written.
struct StoreWritesFailing {
  bool failing = false;
};
