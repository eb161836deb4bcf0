/*
 * Builds the certificates by running the openssl program five times: once for a self-signed CA,
 * then twice for each leaf, first for a key with a signing request and then for the CA's
 * signature. The constructor makes the folder and hands over to Make, which writes the
 * configuration that these runs read and stores the resulting paths in the members. The first run
 * that fails throws, which ends the sequence and makes the constructor delete the folder.
 */
#include "testing/http/test_certificates.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace test_kit::http {
namespace {

// The section names "loopback" and "other" double as the names that Make passes to its leaf
// helper, which uses them for -extensions and as file stems, so both places must change together.
// The CN under [dn] never shows, because -subj replaces it.
constexpr const char* kConfig = R"([req]
distinguished_name = dn
prompt = no
[dn]
CN = unused
[ca]
basicConstraints = critical,CA:TRUE
keyUsage = critical,keyCertSign,cRLSign
subjectKeyIdentifier = hash
[loopback]
basicConstraints = CA:FALSE
keyUsage = critical,digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
[other]
basicConstraints = CA:FALSE
keyUsage = critical,digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = DNS:other.test
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
)";

// Runs openssl with `args` (no shell), its output discarded.
void OpenSsl(std::vector<std::string> args) {
    args.insert(args.begin(), "openssl");
    // These pointers refer to the strings inside args, so args must not change from here until the
    // spawn. The null pointer ends the list.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "openssl", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The order matters: pid is waited for only if the spawn succeeded. Since "openssl" now sits
    // at index 0, args[1] is the subcommand, giving for example "openssl req failed".
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("openssl " + args[1] + " failed");
    }
}

}  // namespace

TestCertificates::TestCertificates() {
    // mkdtemp replaces the XXXXXX in place, so afterwards the pattern holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "kld-certs-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder for certificates");
    folder_ = pattern;
    // A constructor that throws gets no destructor call, so the folder has to go here. The
    // error_code form keeps a failed removal from replacing the original exception.
    try {
        Make();
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        throw;
    }
}

void TestCertificates::Make() {
    const auto file = [this](const char* name) { return folder_ + "/" + name; };
    const std::string config = file("openssl.cnf");
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // openssl reads it.
    std::ofstream(config) << kConfig;

    const std::vector<std::string> newKey{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
    const auto withKey = [&newKey](std::vector<std::string> args) {
        // Puts the key options after the first two arguments, so "req -new -config" becomes "req
        // -new -newkey ec ... -config". A list shorter than two would be out of range.
        args.insert(args.begin() + 2, newKey.begin(), newKey.end());
        return args;
    };
    caFile_ = file("ca.pem");
    OpenSsl(withKey({"req", "-x509", "-config", config, "-extensions", "ca", "-subj", "/CN=KLD Test CA", "-days",
                     "2", "-keyout", file("ca.key"), "-out", caFile_}));
    // Needs the CA files from the run above. The extensions are given at signing, through
    // -extfile, and not in the request.
    const auto leaf = [&](const char* name, const char* subject, TlsIdentity& identity) {
        const std::string request = file(name) + ".csr";
        identity.keyFile = file(name) + ".key";
        identity.certificateFile = file(name) + ".pem";
        OpenSsl(withKey({"req", "-new", "-config", config, "-subj", subject, "-keyout", identity.keyFile, "-out",
                         request}));
        OpenSsl({"x509", "-req", "-in", request, "-CA", caFile_, "-CAkey", file("ca.key"), "-CAcreateserial",
                 "-days", "2", "-extfile", config, "-extensions", name, "-out", identity.certificateFile});
    };
    leaf("loopback", "/CN=127.0.0.1", loopback_);
    leaf("other", "/CN=other.test", otherHost_);
}

TestCertificates::~TestCertificates() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

}  // namespace test_kit::http
