// Our AMF3 against an independent implementation (the npm package amf3-ts, run by node): what we
// write decodes there to the same tree, and what it writes (with string, object and traits
// references) decodes here to the same tree. The package is installed into the build tree on the
// first run; without node, npm or the registry the test is skipped and says why.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "late_game_record.h"
#include "platform/amf3.h"
#include "save_test_support.h"
#include "shell/save_record_defaults.h"

using plat::Value;
namespace fs = std::filesystem;

namespace {

// This goes into the npm command line unquoted, so it must hold no spaces or shell characters.
constexpr const char* PACKAGE = "amf3-ts@1.1.0";

// Single quotes keep the shell from reading anything inside them. A quote in the text closes the
// string, adds an escaped quote and opens it again, so it's becomes 'it'\''s'.
std::string shellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs a shell command; its output (stdout and stderr) and exit status.
int run(const std::string& command, std::string& output) {
    output.clear();
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    // A command that could not be started gives -1, as does one that did not exit normally, so
    // neither can pass for the success value 0.
    if (!p) return -1;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
    // Waits for the command to finish; the loop above has to drain the pipe first, or a command
    // with much output could block.
    int status = ::pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reads in binary so that no byte is changed. A file that cannot be opened gives an empty string,
// which never equals a canonical text, so the comparison fails instead of passing unnoticed.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The folder holding node_modules/amf3-ts, or the reason there is none.
bool installPackage(std::string& dirOrReason) {
    // The one output parameter has two meanings: the folder when the result is true, the reason
    // for skipping when it is false.
    std::string out;
    if (run("command -v node && command -v npm", out) != 0) {
        dirOrReason = "node or npm not found";
        return false;
    }
    fs::path dir = fs::path(TOVELIA_BUILD_DIR) / "interop-npm";
    std::error_code ec;
    // An error here is not thrown; it shows up later as an install that did not succeed, and so as
    // a skipped test.
    fs::create_directories(dir, ec);
    // One installer at a time: ctest runs tests in parallel.
    int lock = ::open((dir / ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
    // Waits until another installer is done. If the lock file could not be opened, the work goes
    // on without a lock.
    if (lock >= 0) ::flock(lock, LOCK_EX);
    // This check has to come after the lock, so that a process that waited finds the finished
    // package and does not install it again.
    bool ok = fs::exists(dir / "node_modules/amf3-ts/package.json");
    if (!ok) {
        int rc = run("npm install --prefix " + shellQuote(dir.string()) +
                         " --no-audit --no-fund --no-package-lock --loglevel=error --fetch-retries=1 --fetch-timeout=20000"
                         " --fetch-retry-mintimeout=1000 --fetch-retry-maxtimeout=5000 " + PACKAGE,
                     out);
        // The exit status alone is not enough: the package file must really be there as well.
        ok = rc == 0 && fs::exists(dir / "node_modules/amf3-ts/package.json");
        if (!ok) dirOrReason = "npm could not install " + std::string(PACKAGE) + " (registry unavailable?): " + out;
    }
    // Closing the descriptor releases the lock. It was opened close-on-exec, so the npm process
    // holds no copy that could keep the lock alive.
    if (lock >= 0) ::close(lock);
    if (ok) dirOrReason = dir.string();
    return ok;
}

// The script lies in the source tree and the package in the build tree, so NODE_PATH tells node
// where to look for it.
std::string nodeCommand(const std::string& npmDir) {
    return "NODE_PATH=" + shellQuote(npmDir + "/node_modules") + " node " +
           shellQuote(std::string(TOVELIA_SOURCE_DIR) + "/tests/interop/amf3_interop.js");
}

// The canonical form shared with tests/interop/amf3_interop.js.
std::string canonNumber(double d) {
    // Whole numbers up to 2 to the 53rd are written alike whether they were stored as integer or
    // double, so 2.0 gives "n2". Everything else is written as its exact bits: 1.5 gives
    // "d3ff8000000000000". The size check also keeps the cast to int64_t in range, since 1e300 is
    // a whole number too.
    if (d == std::trunc(d) && std::fabs(d) <= 9007199254740992.0) return "n" + std::to_string(int64_t(d));
    uint64_t bits;
    std::memcpy(&bits, &d, 8);
    char buf[20];
    std::snprintf(buf, sizeof buf, "d%016llx", static_cast<unsigned long long>(bits));
    return buf;
}

// The length counts bytes, not characters, so "ほしの" becomes "9:ほしの". With it in front, a text
// holding ";" or "=" cannot be mistaken for the structure around it.
std::string canonText(std::string_view s) { return std::to_string(s.size()) + ":" + std::string(s); }

// Two values have the same text exactly when the test regards them as the same tree. Simple kinds
// return at once; arrays and objects fall through to the part below, which calls this function
// again for each element.
std::string canon(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Undefined: return "u";
    case Value::Kind::Null: return "z";
    case Value::Kind::Bool: return v.rawBool() ? "t" : "f";
    case Value::Kind::Int: {
        int64_t i = v.rawInt();
        // Beyond 2 to the 53rd a double can no longer hold every integer, so such a value is
        // compared as the double it turns into.
        if (i >= -9007199254740992LL && i <= 9007199254740992LL) return "n" + std::to_string(i);
        return canonNumber(double(i));
    }
    case Value::Kind::Double: return canonNumber(v.rawDouble());
    case Value::Kind::String: return "s" + canonText(v.rawString());
    default: break;
    }
    std::vector<std::pair<int64_t, std::string>> indices;
    std::vector<std::pair<std::string, std::string>> names;
    v.forEach([&](const plat::ValueKey& k, const Value& e) {
        // A null element in an array counts the same as a gap; in an object a null member is kept.
        if (v.isArray() && e.isNull()) return;
        std::string text = k.text();
        // Goes by the key's text, so the member "3" of an object lands among the indices, just as
        // the number 3 would.
        int64_t i = Value::indexFromText(text);
        if (i >= 0) indices.emplace_back(i, canon(e));
        else names.emplace_back(text, canon(e));
    });
    // The order of members is not part of the comparison. Indices sort as numbers, which puts 2
    // before 10.
    std::sort(indices.begin(), indices.end());
    std::sort(names.begin(), names.end());
    std::string out = v.isArray() ? "a{" : "o{";
    for (const auto& [i, c] : indices) out += "#" + std::to_string(i) + "=" + c + ";";
    for (const auto& [n, c] : names) out += "'" + canonText(n) + "=" + c + ";";
    return out + "}";
}

// The names also serve as file names for the samples, so they must be unique and fit for a path.
std::vector<std::pair<std::string, Value>> ourSamples() {
    std::vector<std::pair<std::string, Value>> out;
    out.emplace_back("late_game", save_test::lateGameRecord());
    Value defaults = Value::object();
    save_record::writeFirstRunDefaults(defaults);
    out.emplace_back("first_run", defaults);

    Value edge = Value::object();
    // AMF3 integers have 29 bits with sign, from -268435456 to 268435455. The values on both sides
    // of each limit check the change from integer to double.
    edge["numbers"] = Value::list({0, -1, 268435455, -268435456, 268435456, -268435457, int64_t(1) << 40, 1.5, 0.1,
                                   -0.25, 1e300, 1712345678901.0, 2.0});
    edge["texts"] = Value::list({"ほしの", "", "quote \" and back\\slash", "tab\tline\nend", "ほしの"});
    edge["perCharacter"][1] = 1;
    edge["perCharacter"][6] = 6;
    // An index above the signed 32-bit range next to a small one: it has to survive as a key
    // without the gap being filled.
    edge["far"][4'000'000'000LL] = "far";
    edge["far"][3] = "near";
    edge["members"]["name"] = "named";
    edge["members"][5] = "five";
    edge["empty"] = Value::array();
    edge["emptyObject"] = Value::object();
    edge["kinds"] = Value::list({true, false});
    edge["objects"] = Value::list({Value::object(), edge["emptyObject"], edge["kinds"]});
    edge["objects"][0]["x"] = 1;
    edge["3"] = "a member that looks like an index";
    Value deep = Value::array();
    Value* at = &deep;
    // The pointer steps into the element it has just created, 40 levels down with indices 0, 1 and
    // 2 in turn, so that the leaf ends up in the innermost one.
    for (int i = 0; i < 40; ++i) at = &(*at)[i % 3];
    (*at)["leaf"] = "ここ";
    edge["deep"] = deep;
    out.emplace_back("edges", edge);

    // Both parts in one array: last in its file (see amf3_interop.js for why).
    Value mixed = Value::object();
    mixed["log"] = Value::list({1, 2, 3});
    // Leaves 3 to 6 empty. The canonical text of this array is
    // a{#0=n1;#1=n2;#2=n3;#7=s5:seven;'4:note=s9:ほしの;}.
    mixed["log"][7] = "seven";
    mixed["log"]["note"] = "ほしの";
    out.emplace_back("mixed", mixed);
    return out;
}

class Amf3Interop : public ::testing::Test {
protected:
    void SetUp() override {
        std::string dirOrReason;
        // A skip in SetUp also keeps the test body from running, so the tests can rely on npmDir_
        // being set.
        if (!installPackage(dirOrReason)) GTEST_SKIP() << "AMF3 interop test skipped: " << dirOrReason;
        npmDir_ = dirOrReason;
    }
    std::string npmDir_;
    save_test::TempDir tmp_;
};

}  // namespace

TEST_F(Amf3Interop, WhatWeWriteDecodesThereToTheSameTree) {
    auto samples = ourSamples();
    std::string files;
    for (const auto& [name, value] : samples) {
        fs::path p = tmp_.path() / (name + ".amf");
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before node reads it.
        std::ofstream(p, std::ios::binary) << plat::amf3::encode(value);
        files += " " + shellQuote(p.string());
    }
    std::string out;
    // One node run decodes all samples and leaves its canonical text beside each file, with
    // ".there" added to the name. The output is shown if the run fails.
    ASSERT_EQ(run(nodeCommand(npmDir_) + " decode" + files, out), 0) << out;
    for (const auto& [name, value] : samples)
        EXPECT_EQ(readFile(tmp_.path() / (name + ".amf.there")), canon(value)) << name;
}

TEST_F(Amf3Interop, WhatItWritesDecodesHereToTheSameTree) {
    std::string out;
    ASSERT_EQ(run(nodeCommand(npmDir_) + " write " + shellQuote(tmp_.path().string()), out), 0) << out;
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(tmp_.path())) {
        // The folder also holds the expected texts, which are read together with their .amf file
        // below.
        if (entry.path().extension() != ".amf") continue;
        SCOPED_TRACE(entry.path().filename().string());
        plat::amf3::DecodeResult r = plat::amf3::decode(readFile(entry.path()));
        ASSERT_TRUE(r.ok()) << plat::amf3::errorName(r.error) << " at " << r.offset;
        fs::path canonFile = entry.path();
        canonFile.replace_extension(".canon");
        EXPECT_EQ(canon(r.value), readFile(canonFile));
        ++checked;
    }
    // Without a minimum, an empty folder would let the loop pass with nothing compared.
    EXPECT_GE(checked, 8);
}
