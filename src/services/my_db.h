#pragma once
// The install report: tells the back-end server once that the game was installed, and repeats
// at every start until a response has arrived. The request belongs to this object: destroying
// it (the game closing) abandons the request, so a late reply never reaches the save store.
#include <cstdint>
#include <memory>
#include <string>

class MyFileObject;
namespace plat {
class Http;
}

class MyDB {
public:
    MyDB() = default;
    ~MyDB();
    MyDB(const MyDB&) = delete;
    MyDB& operator=(const MyDB&) = delete;

    // Sends the report when the record's `install` reads 0. os: 1 on iOS, 2 otherwise.
    void _install(const std::string& domain, const std::string& appPrefix, MyFileObject& so, int os);
    bool sent() const { return sent_; }
    // The report's address: the back-end host as the ad addresses take it (a bare host gets
    // "http://", one given with its scheme keeps it). "" without a host.
    static std::string installUrl(const std::string& domain, const std::string& appPrefix, int ram, int os);

private:
    void abandon();
    bool sent_ = false;
    plat::Http* http_ = nullptr;
    uint64_t request_ = 0;
    MyFileObject* store_ = nullptr;
};
