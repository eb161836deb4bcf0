#pragma once
// The configured expiries of cached data come from the client configuration:
// BindDataExpirationSource binds the cached-data layer's expiry source to
// ClientConfig::Get() (the variant of the signed-in user's tags). The
// application's start-up and the tests call it; nothing binds it by static
// initialisation, which a static library may drop. Until it is called, the
// cached-data layer treats every read as failed (10-second expiries).

namespace Config {

// Binds the source (again: replaces the earlier binding with an equal one).
void BindDataExpirationSource();

}  // namespace Config
