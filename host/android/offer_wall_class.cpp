/*
 * Exposes the host's offer wall service to the game as a Java class made up of static methods.
 * Each call goes through WithWall, which finds the running host, picks its offer wall and passes
 * the Java arguments on by position. The class keeps no state of its own, so what one call sets up
 * for the next lives in the service.
 */
#include "host/android/android_classes.h"
#include "host/android/java_support.h"
#include "host/host.h"
#include "host/java/args.h"
#include "host/java/java_runtime.h"
#include "host/offerwall/offer_wall_service.h"

namespace host::android {
namespace {

// Adapts a function over the service and the arguments to the plain static method form. The
// service is looked up per call and not captured, so a registered method follows the host that is
// running at the time.
template <class Fn>
jni::StaticFn WithWall(Fn fn) {
  return [fn](const Args& a) -> engine::Result<Value> {
    auto host = RunningHost();
    if (!host) return engine::Error{host.ErrorText()};
    return fn((*host)->offerWall(), a);
  };
}

// Being a Value already, it gives the lambdas below a return type that converts directly to the
// Result that WithWall returns.
const Value kVoid = jni::Void{};

}  // namespace

void RegisterOfferWallClass(jni::Runtime& runtime) {
  auto wall = runtime.Define("com.appluck.webview_library.AppLuck");
  wall->Ctor({}, [](const Args&) { return New("com.appluck.webview_library.AppLuck"); });
  wall->Static("init", {Type::String}, WithWall([](OfferWallService& s, const Args& a) {
                 s.Init(a.String(0));
                 return kVoid;
               }));
  // The creative type comes as a text or a number, whichever the caller boxes.
  for (Type creativeType : {Type::String, Type::Int}) {
    // Registers two overloads with the same body. Only the placement id reaches the service; the
    // creative type and the two numbers are accepted so that the call matches.
    wall->Static("loadPlacement", {Type::String, creativeType, Type::Int, Type::Int},
                 WithWall([](OfferWallService& s, const Args& a) {
                   s.LoadPlacement(a.String(0));
                   return kVoid;
                 }));
  }
  // No method here takes a listener, so the game learns a placement's state by asking.
  wall->Static("isPlacementReady", {Type::String},
               WithWall([](OfferWallService& s, const Args& a) { return Value(s.IsPlacementReady(a.String(0))); }));
  wall->Static("isSDKInit", {}, WithWall([](OfferWallService& s, const Args&) { return Value(s.IsSdkInit()); }));
  wall->Static("showInteractiveEntrance", {Type::String, Type::Float, Type::Float},
               WithWall([](OfferWallService& s, const Args& a) {
                 s.ShowEntrance(a.String(0), a.Float(1), a.Float(2));
                 return kVoid;
               }));
  wall->Static("hideInteractiveEntrance", {Type::String}, WithWall([](OfferWallService& s, const Args& a) {
                 s.HideEntrance(a.String(0));
                 return kVoid;
               }));
  wall->Static("openInteractiveAds", {Type::String, Type::Int, Type::Int},
               WithWall([](OfferWallService& s, const Args& a) {
                 s.OpenInteractiveAds(a.String(0), a.Int(1), a.Int(2));
                 return kVoid;
               }));
  // This goes to the wall service, unlike the activity's OpenUrlOnWebView, which opens the
  // desktop's browser.
  wall->Static("openUrl", {Type::String, Type::Int, Type::Int}, WithWall([](OfferWallService& s, const Args& a) {
                 s.OpenUrl(a.String(0), a.Int(1), a.Int(2));
                 return kVoid;
               }));
}

}  // namespace host::android
