/*
 * Fetches a picture in a coroutine and replaces the image's sprite only once it has loaded.
 */
#include "screens/MoreGamesIcon.h"

#include "platform/net/WebRequest.h"
#include "platform/render/Texture.h"
#include "platform/ui/UIImage.h"

namespace hc {

Task MoreGamesIcon::Download(std::string url, Ref<UIImage> render) {
    std::shared_ptr<Texture> texture = Texture::Create(1, 1);
    std::shared_ptr<WebRequest> www = WebRequest::GetTexture(url);
    auto done = [&www] { return www->isDone(); };
    co_await WaitUntil(done);
    if (!www->LoadImageIntoTexture(*texture)) co_return;
    // Shared ownership keeps the texture alive after this coroutine ends.
    shown_ = texture;
    // The image may have gone during the wait.
    if (UIImage* image = render.Get()) image->overrideSprite = texture->AsUITexture();
}

}  // namespace hc
