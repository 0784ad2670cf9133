#pragma once
// A certificate authority of the test's own and a server certificate it signs for 127.0.0.1, written as PEM
// files into a folder: enough for a test to serve HTTPS on the loopback address and trust it.
#include <string>

namespace testing_support {

struct TestCertificates {
    std::string caFile;   // the authority's certificate, to trust
    std::string certFile; // the server's certificate
    std::string keyFile;  // the server's private key
};

// False when OpenSSL could not make or write them.
bool MakeTestCertificates(const std::string& folder, TestCertificates& out);

} // namespace testing_support
