#pragma once
// Preferences in the browser's localStorage, which outlives a reload and a
// browser restart. One entry per key, "<program>/<key>", holding its kind
// and value: "i:42" or "f:0.5". A key holds one value, an int or a float:
// setting the other kind replaces it, and reading it as the other kind gives
// 0, like an absent key. An entry that does not parse reads as absent.
//
// An entry that does not parse is logged once and stays until its key is
// written.
//
// A storage that is full or refused (privacy settings, a sandboxed page) never
// stops the game: the values live in memory for the run, and one log line
// says so. Every later write tries the storage again with all that is unsaved;
// only the first failure in a row is logged, and one line says when saving
// works again. The writes of a batch are stored in one go, all or none.
//
// Another tab of the page shares the storage. Values are read from it when
// first asked for and then served from memory; the outermost BeginBatch and
// Refresh forget what was read, so that the batch (and the screen that
// refreshes) reads what the other tab wrote. A page runs to the end of a
// batch without yielding, so no other tab writes in the middle of one.
#include <set>
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/log.h"
#include "platform/prefs.h"

namespace platform::web {

class WebPrefs : public Prefs {
  public:
    // `appName`: the program's name, which prefixes its entries.
    WebPrefs(const std::string& appName, Log& log) : prefix_(appName + "/"), log_(log) {}

    int GetInt(const std::string& key) override;
    float GetFloat(const std::string& key) override;
    void SetInt(const std::string& key, int value) override { Set(key, value); }
    void SetFloat(const std::string& key, float value) override { Set(key, value); }
    bool HasKey(const std::string& key) override;
    void BeginBatch() override;
    void EndBatch() override;
    void Refresh() override;

    // The stored text of a value and back; false when the text is no value.
    using Value = std::variant<int, float>;
    static std::string Format(const Value& value);
    static bool Parse(const std::string& text, Value* value);

  private:
    const Value* Find(const std::string& key);
    void Set(const std::string& key, Value value);
    void SaveUnsaved();
    void Forget();

    std::string prefix_;
    Log& log_;
    std::unordered_map<std::string, Value> values_;
    // What was read before the last Forget: served should the storage refuse
    // to be read again.
    std::unordered_map<std::string, Value> read_before_;
    std::set<std::string> unsaved_;
    std::set<std::string> bad_;   // entries that did not parse
    std::set<std::string> told_;  // the ones of them the log has told
    bool failing_ = false;
    int batch_depth_ = 0;
};

}  // namespace platform::web
