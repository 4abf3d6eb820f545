#pragma once

#include <sodium.h>

#include <QByteArray>

// A key pair made for one test, and version lists signed with it.
struct TestKeys {
    QByteArray publicKey = QByteArray(crypto_sign_PUBLICKEYBYTES, '\0');
    QByteArray secretKey = QByteArray(crypto_sign_SECRETKEYBYTES, '\0');

    TestKeys() {
        if (sodium_init() < 0) std::abort();
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                            reinterpret_cast<unsigned char*>(secretKey.data()));
    }

    QByteArray publicKeyBase64() const { return publicKey.toBase64(); }

    // The feed: the base64 signature of the document on the first line, then the document.
    QByteArray sign(const QByteArray& document) const {
        QByteArray signature(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(document.constData()),
                             static_cast<unsigned long long>(document.size()),
                             reinterpret_cast<const unsigned char*>(secretKey.constData()));
        return signature.toBase64() + '\n' + document;
    }
};
