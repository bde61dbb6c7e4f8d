#pragma once

#include <QString>

namespace tw::platform {

// Whether this system checks installer signatures (Windows Authenticode).
bool canVerifyCodeSignatures();

// The file carries a valid code signature, trusted by the system, whose signer's name is
// exactly publisher. Always false where signatures cannot be checked.
bool signedByPublisher(const QString &file, const QString &publisher);

} // namespace tw::platform
