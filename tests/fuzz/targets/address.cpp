// Addresses against a live scene. The input's first byte picks a scene of the build list; the rest is an
// address, optionally followed by a line feed and a value. The address is evaluated and printed as the
// trace prints it; with a value it is set as `set ADDR VALUE` sets it, read back and the game runs on.
#include "app/address.h"
#include "engine/serial/scene_loader.h"
#include "tests/fuzz/fuzz.h"
#include "tests/fuzz/fuzz_world.h"

MYTHQUIZ_FUZZ_TARGET(address) {
    if (size == 0) return 0;
    fuzz::World world;
    const auto scenes = world.scenes();
    FUZZ_CHECK(!scenes.empty());
    if (!world.load(scenes[data[0] % scenes.size()])) return 0;
    world.tick(2);

    const std::string rest = fuzz::text(data + 1, size - 1);
    const size_t lf = rest.find('\n');
    const std::string addr = rest.substr(0, lf);
    app::AddressEvaluator addresses(world.engine);
    app::AddressValue v = addresses.evaluate(addr);
    addresses.format(v);
    addresses.json(v);
    if (!v.found) FUZZ_CHECK(!v.reason(addr).empty());
    if (lf == std::string::npos) return 0;

    std::string error;
    const engine::serial::Json value = addresses.value(rest.substr(lf + 1), error);
    addresses.argument(rest.substr(lf + 1), error);
    if (v.found && v.ref && error.empty()) {
        engine::serial::EngineResolver resolver(world.engine);
        std::string why;
        v.ref->set(value, &resolver, why);
        addresses.format(addresses.evaluate(addr));
        world.tick(3);
    }
    return 0;
}
