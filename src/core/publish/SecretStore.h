#pragma once

#include <QString>

// The desktop's secret store (the Secret Service, through QtKeychain), asked synchronously.
// Where none answers (a machine without a desktop session), every call says Unavailable and
// the caller keeps the secret elsewhere.
class SecretStore
{
public:
    enum class Result { Done, NotFound, Unavailable };

    static Result write(const QString &key, const QString &secret);
    static Result read(const QString &key, QString *secret);
    static Result remove(const QString &key);
    // Whether a store answers at all; asked once per run.
    static bool isAvailable();
};
