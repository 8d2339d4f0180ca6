#pragma once

#include <string>

typedef struct evp_pkey_st EVP_PKEY;
typedef struct x509_st X509;

namespace engine {

// A fresh self-signed certificate for 127.0.0.1, valid for a day, and its key.
// The certificate is also written as PEM, for a client to trust it.
class TestCertificate {
public:
    explicit TestCertificate(const std::string& pemPath);
    ~TestCertificate();
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    bool ok() const { return ok_; }
    const std::string& pemPath() const { return pemPath_; }
    X509* certificate() const { return certificate_; }
    EVP_PKEY* key() const { return key_; }

private:
    bool make();
    bool write() const;

    std::string pemPath_;
    EVP_PKEY* key_ = nullptr;
    X509* certificate_ = nullptr;
    bool ok_ = false;
};

}  // namespace engine
