#pragma once

class Gridsage;

// The screens of the client, registered by class name on the application's navigator.
namespace ViewCatalog {
void registerAll(Gridsage &app);
}
