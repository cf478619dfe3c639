#pragma once
// AD_NG: the list of address fragments that may load inside an ad view without counting as a
// click. Fetched from the back-end server once per run (retried every 15 s until it succeeds)
// and kept in the "ng_ad_string" store, so a failed fetch serves the last list known. The list
// comes from outside: it keeps at most MAX_ENTRIES fragments of at most MAX_ENTRY_BYTES each, from
// the server and from the store alike (longer fragments are dropped, not cut: a cut fragment
// would match more addresses than the server meant).
#include <memory>
#include <string>
#include <vector>

class MyFileObject;
namespace plat {
class Loop;
class Http;
class Timer;
}  // namespace plat

class AD_NG {
public:
    static constexpr const char* PATH = "/api_v1/ad_ng_list.php";
    static constexpr int TIMEOUT_MS = 10'000;
    static constexpr int RETRY_MS = 15'000;
    static constexpr size_t MAX_ENTRIES = 256;
    static constexpr size_t MAX_ENTRY_BYTES = 256;

    // Reads the list from the store and starts the fetch at once. host empty: every fetch fails.
    AD_NG(plat::Loop* loop, plat::Http* http, MyFileObject* store, std::string host);
    ~AD_NG();
    AD_NG(const AD_NG&) = delete;
    AD_NG& operator=(const AD_NG&) = delete;

    const std::vector<std::string>& get_ng_list() const { return ngArray; }
    bool fetched() const { return done_; }
    bool retrying() const;

    std::vector<std::string> ngArray;

private:
    void fetch();
    void onBody(const std::string& body);
    void onFailure();
    // Adds a fragment unless the list is full or the fragment too long.
    void keep(std::string fragment);
    void save();  // the list into its store

    plat::Loop* loop_;
    plat::Http* http_;
    MyFileObject* store_;
    std::string host_;
    std::unique_ptr<plat::Timer> retry_;
    uint64_t request_ = 0;
    bool done_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
