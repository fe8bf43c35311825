#pragma once
// Registers every component type the app's templates and scenes may name.
namespace brimful {
void RegisterAllComponents();
}
