// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/SecretServiceKeyStore.h"

#include <libsecret/secret.h>
#include <sodium.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <thread>

namespace vantrel::platform {

namespace {

constexpr auto kTimeout = std::chrono::seconds(3);

const SecretSchema* Schema()
{
    static const SecretSchema schema = {
        "org.vantrel.Vantrel.ProtectionKey",
        SECRET_SCHEMA_NONE,
        {{"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &schema;
}

constexpr const char* kPurpose = "profile-password";

std::optional<ProtectionKey> ParseKey(const char* hex)
{
    if (!hex)
        return std::nullopt;
    ProtectionKey key{};
    std::size_t length = 0;
    if (sodium_hex2bin(key.data(), key.size(), hex, std::strlen(hex), nullptr, &length, nullptr) != 0
        || length != key.size())
        return std::nullopt;
    return key;
}

// The lookup or store, run on a thread of its own so a service that does not answer
// (a locked keyring waiting for its prompt, a bus that hangs) cannot stop the program.
std::optional<ProtectionKey> Exchange(bool create)
{
    // One reference for each thread: whichever finishes last frees it.
    GCancellable* cancellable = g_cancellable_new();
    g_object_ref(cancellable);
    auto task = std::make_shared<std::packaged_task<std::optional<ProtectionKey>()>>([cancellable, create] {
        GError* error = nullptr;
        gchar* stored = secret_password_lookup_sync(Schema(), cancellable, &error, "purpose", kPurpose, nullptr);
        std::optional<ProtectionKey> key = ParseKey(stored);
        if (stored)
            secret_password_free(stored);
        if (error) {
            g_error_free(error);
            return std::optional<ProtectionKey>();
        }
        if (key || !create)
            return key;
        ProtectionKey made{};
        randombytes_buf(made.data(), made.size());
        char hex[2 * sizeof(ProtectionKey) + 1];
        sodium_bin2hex(hex, sizeof hex, made.data(), made.size());
        const gboolean ok =
            secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, "Vantrel profile password key", hex,
                                       cancellable, &error, "purpose", kPurpose, nullptr);
        sodium_memzero(hex, sizeof hex);
        if (error)
            g_error_free(error);
        if (!ok)
            return std::optional<ProtectionKey>();
        return std::optional<ProtectionKey>(made);
    });
    std::future<std::optional<ProtectionKey>> result = task->get_future();
    std::thread worker([task, cancellable] {
        (*task)();
        g_object_unref(cancellable);
    });
    if (result.wait_for(kTimeout) != std::future_status::ready) {
        g_cancellable_cancel(cancellable);
        g_object_unref(cancellable);
        worker.detach(); // it holds what it uses and ends once the call gives up
        return std::nullopt;
    }
    worker.join();
    g_object_unref(cancellable);
    return result.get();
}

} // namespace

bool SecretServiceKeyStore::SessionBusNamed()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return address && address[0];
}

std::optional<ProtectionKey> SecretServiceKeyStore::key(bool create)
{
    if (!SessionBusNamed())
        return std::nullopt;
    return Exchange(create);
}

} // namespace vantrel::platform
