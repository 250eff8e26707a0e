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
    virtual void BeginBatch() {}
    virtual void EndBatch() {}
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
