/*
 * Asks Windows whether a file's Authenticode signature verifies and whether its signer has the
 * expected name. signedByPublisher makes two WinVerifyTrust calls, one to verify and one to close,
 * and signerName must run between them because it reads state that the closing call releases. On
 * other systems both public functions answer false.
 */
#include "platform/code_signature.h"

#ifdef Q_OS_WIN
#include <QDir>

#include <windows.h>
#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>
#endif

namespace tw::platform {

#ifdef Q_OS_WIN

namespace {

// The simple display name of the certificate that signed the verified file.
QString signerName(HANDLE stateData) {
    CRYPT_PROVIDER_DATA *provider = WTHelperProvDataFromStateData(stateData);
    CRYPT_PROVIDER_SGNR *signer = provider ? WTHelperGetProvSignerFromChain(provider, 0, FALSE, 0) : nullptr;
    CRYPT_PROVIDER_CERT *cert = signer ? WTHelperGetProvCertFromChain(signer, 0) : nullptr;
    // A missing link anywhere in the lookup arrives here as a null cert and gives an empty name.
    if (!cert || !cert->pCert)
        return {};
    wchar_t name[512] = {};
    CertGetNameStringW(cert->pCert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, name, 512);
    return QString::fromWCharArray(name);
}

} // namespace

bool canVerifyCodeSignatures() { return true; }

bool signedByPublisher(const QString &file, const QString &publisher) {
    const std::wstring path = QDir::toNativeSeparators(file).toStdWString();
    WINTRUST_FILE_INFO fileInfo{};
    fileInfo.cbStruct = sizeof(fileInfo);
    // Only the pointer is stored, so path must live until the closing call.
    fileInfo.pcwszFilePath = path.c_str();
    WINTRUST_DATA data{};
    data.cbStruct = sizeof(data);
    data.dwUIChoice = WTD_UI_NONE;
    data.fdwRevocationChecks = WTD_REVOKE_WHOLECHAIN;
    data.dwUnionChoice = WTD_CHOICE_FILE;
    data.pFile = &fileInfo;
    data.dwStateAction = WTD_STATEACTION_VERIFY;
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    const LONG status = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    // The name is read only after verification succeeded, and the comparison is exact, including
    // case.
    const bool trusted = status == ERROR_SUCCESS && signerName(data.hWVTStateData) == publisher;
    // The state is released on failure too, otherwise each rejected file would leak it.
    data.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    return trusted;
}

#else

bool canVerifyCodeSignatures() { return false; }

bool signedByPublisher(const QString &, const QString &) { return false; }

#endif

} // namespace tw::platform
