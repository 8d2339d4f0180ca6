/*
 * Builds a self-signed P-256 certificate in memory and saves it as PEM. The constructor runs
 * make() and then write(), and ok_ is true only if both succeed; the key stays in memory and is
 * not written out.
 */
#include "test_certificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>

namespace engine {
namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr long kValidSeconds = 24 * 60 * 60;

bool addExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is passed as both issuer and subject, since it signs itself.
    X509V3_set_ctx(&ctx, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    bool added = extension && X509_add_ext(certificate, extension, -1) == 1;
    // X509_add_ext stores a copy, so the extension is freed whether or not it was added.
    X509_EXTENSION_free(extension);
    return added;
}

}  // namespace

TestCertificate::TestCertificate(const std::string& pemPath) : pemPath_(pemPath) { ok_ = make() && write(); }

TestCertificate::~TestCertificate() {
    X509_free(certificate_);
    EVP_PKEY_free(key_);
}

bool TestCertificate::make() {
    key_ = EVP_EC_gen("P-256");
    certificate_ = X509_new();
    if (!key_ || !certificate_) return false;
    // The version field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(certificate_, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate_), 1);
    // Starting a minute in the past keeps a slight clock difference from making the certificate
    // not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(certificate_), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate_), kValidSeconds);
    X509_set_pubkey(certificate_, key_);
    X509_NAME* name = X509_get_subject_name(certificate_);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(kHost), -1,
                               -1, 0);
    X509_set_issuer_name(certificate_, name);
    // Clients match an IP address against the alternative names, so the host is given there as an
    // IP entry. Signing comes last because the signature covers everything set before it.
    return addExtension(certificate_, NID_subject_alt_name, "IP:127.0.0.1") &&
           addExtension(certificate_, NID_basic_constraints, "critical,CA:TRUE") &&
           X509_sign(certificate_, key_, EVP_sha256()) > 0;
}

bool TestCertificate::write() const {
    std::FILE* file = std::fopen(pemPath_.c_str(), "w");
    if (!file) return false;
    bool written = PEM_write_X509(file, certificate_) == 1;
    // fclose stands first so that it runs even after a failed write; it also reports errors that
    // appear only when buffered data is flushed.
    return std::fclose(file) == 0 && written;
}

}  // namespace engine
