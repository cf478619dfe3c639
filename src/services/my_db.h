#pragma once
// The install report: tells the back-end server once that the game was installed, and repeats
// at every start until a response has arrived.
#include <string>

class MyFileObject;

class MyDB {
public:
    // Sends the report when the record's `install` reads 0. os: 1 on iOS, 2 otherwise.
    void _install(const std::string& domain, const std::string& appPrefix, MyFileObject& so, int os);
    bool sent() const { return sent_; }
    static std::string installUrl(const std::string& domain, const std::string& appPrefix, int ram, int os);

private:
    bool sent_ = false;
};
