/*
 * Builds a two-link certificate chain in memory and writes it out as PEM. A P-256 key pair is made
 * for each side; the authority signs itself, then its key signs the server's certificate, so the
 * authority has to exist first. The smart pointers free every OpenSSL object on each early return.
 * The authority's private key is never written, so nothing more can be signed once the call ends.
 */
#include "support/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>

namespace testing_support {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Cert = std::unique_ptr<X509, decltype(&X509_free)>;

Key NewKey() { return Key(EVP_EC_gen("P-256"), EVP_PKEY_free); }

// The context lets OpenSSL build extensions that refer to the subject or issuer. X509_add_ext
// stores a copy, so the local extension is freed whether or not adding worked.
bool AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) return false;
    const bool added = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return added;
}

// A null issuer makes the certificate self-signed, and issuerKey must then be the private half of
// key. Returns an empty pointer on failure.
Cert NewCert(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, long serial, bool ca) {
    Cert cert(X509_new(), X509_free);
    // Versions count from zero, so 2 means X.509 v3, which extensions require.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Starting an hour in the past tolerates small clock differences; the certificate expires 24
    // hours from now.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    const bool extended =
        ca ? AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE") &&
                 AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign")
           : AddExtension(cert.get(), signer, NID_basic_constraints, "CA:FALSE") &&
                 AddExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") &&
                 AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
    // Signing comes last because the signature covers every field and extension set above.
    if (!extended || X509_sign(cert.get(), issuerKey, EVP_sha256()) == 0) return Cert(nullptr, X509_free);
    return cert;
}

bool WriteCert(const std::string& path, X509* cert) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    const bool ok = PEM_write_X509(f, cert) == 1;
    // fclose runs even after a failed write, and its result counts because buffered data may only
    // fail to reach the disk then.
    return std::fclose(f) == 0 && ok;
}

bool WriteKey(const std::string& path, EVP_PKEY* key) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    const bool ok = PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    return std::fclose(f) == 0 && ok;
}

} // namespace

bool MakeTestCertificates(const std::string& folder, TestCertificates& out) {
    Key caKey = NewKey();
    Key serverKey = NewKey();
    if (!caKey || !serverKey) return false;
    Cert ca = NewCert(caKey.get(), "Korvath Test CA", nullptr, caKey.get(), 1, true);
    if (!ca) return false;
    Cert server = NewCert(serverKey.get(), "127.0.0.1", ca.get(), caKey.get(), 2, false);
    if (!server) return false;
    // The paths are set before writing, so out is filled even when a write fails. The folder must
    // already exist, as fopen does not create it.
    out = {folder + "/ca.pem", folder + "/server.pem", folder + "/server-key.pem"};
    return WriteCert(out.caFile, ca.get()) && WriteCert(out.certFile, server.get()) &&
           WriteKey(out.keyFile, serverKey.get());
}

} // namespace testing_support
