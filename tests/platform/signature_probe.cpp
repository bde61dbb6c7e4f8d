// The system's code-signature check on real files, for the Wine run (Windows only):
//   tidewren-signature-probe trust CA.pem
//       adds a CA certificate to the user's trusted roots;
//   tidewren-signature-probe check FILE PUBLISHER
//       prints "trusted" when the app's update check would start FILE, else "refused".
#include "platform/code_signature.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <string>

#include <windows.h>
#include <wincrypt.h>

namespace {

bool trust(const QString &pemFile) {
    QFile file(pemFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pem = file.readAll();
    DWORD size = 0;
    if (!CryptStringToBinaryA(pem.constData(), pem.size(), CRYPT_STRING_BASE64HEADER, nullptr, &size, nullptr, nullptr))
        return false;
    std::string der(size, '\0');
    if (!CryptStringToBinaryA(pem.constData(), pem.size(), CRYPT_STRING_BASE64HEADER,
                              reinterpret_cast<BYTE *>(der.data()), &size, nullptr, nullptr))
        return false;
    HCERTSTORE roots = CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, L"Root");
    if (!roots)
        return false;
    const bool added = CertAddEncodedCertificateToStore(roots, X509_ASN_ENCODING, reinterpret_cast<const BYTE *>(der.data()),
                                                        size, CERT_STORE_ADD_REPLACE_EXISTING, nullptr);
    CertCloseStore(roots, 0);
    return added;
}

} // namespace

int main(int argc, char **argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "trust" && argc == 3)
        return trust(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    if (mode == "check" && argc == 4) {
        const bool trusted = tw::platform::signedByPublisher(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        std::puts(trusted ? "trusted" : "refused");
        return 0;
    }
    std::fputs("usage: tidewren-signature-probe trust CA.pem | check FILE PUBLISHER\n", stderr);
    return 2;
}
