#pragma once
// Preferences store: int and float values by string key. A key that was never
// set reads as 0. Keys are arbitrary strings and are stored exactly.
#include <string>

namespace platform {

class Prefs {
  public:
    virtual ~Prefs() = default;
    virtual int GetInt(const std::string& key) = 0;
    virtual float GetFloat(const std::string& key) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual bool HasKey(const std::string& key) = 0;

    // Writes between BeginBatch and EndBatch reach the store together: after a
    // crash either all of them or none are there. Batches nest; the outermost
    // EndBatch writes. Reads inside a batch see the batch's own writes.
    //
    // A batch is also a read-modify-write on a store that another copy of the
    // game may share (two windows on one records folder, two tabs of the
    // page): the outermost BeginBatch takes the store for the batch and reads
    // again what the other copy wrote, so that a value worked out from what
    // the batch reads (a best kept as the max, a count plus one) never
    // writes a stale copy back. Should the store refuse (locked too long,
    // read-only, full), the batch goes on with the values in memory and its
    // changes are kept and retried, as any write of the store's.
    virtual void BeginBatch() {}
    virtual void EndBatch() {}

    // Reads again what another copy of the game may have written since the
    // store was opened; changes of this copy not yet saved keep their values.
    // Screens that show records call it when they open. Outside a batch, and
    // between refreshes, reads serve what the store holds in memory.
    virtual void Refresh() {}
};

// One batch for the lifetime of a scope.
class PrefsBatch {
  public:
    explicit PrefsBatch(Prefs& prefs) : prefs_(prefs) { prefs_.BeginBatch(); }
    ~PrefsBatch() { prefs_.EndBatch(); }
    PrefsBatch(const PrefsBatch&) = delete;
    PrefsBatch& operator=(const PrefsBatch&) = delete;

  private:
    Prefs& prefs_;
};

}  // namespace platform
