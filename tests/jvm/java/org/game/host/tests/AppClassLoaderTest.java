package org.game.host.tests;

import static org.junit.jupiter.api.Assertions.assertNotSame;
import static org.junit.jupiter.api.Assertions.assertNull;

import java.io.File;
import java.lang.reflect.InvocationTargetException;
import java.net.MalformedURLException;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Path;
import org.junit.jupiter.api.Test;

/**
 * As a phone app's classes are loaded: by the app's own loader, a child of the platform's, with
 * none of them on the system class path. This class only reaches the game through that loader.
 */
class AppClassLoaderTest {
    private static URL url(String path) {
        try {
            return Path.of(path).toUri().toURL();
        } catch (MalformedURLException e) {
            throw new IllegalArgumentException(path, e);
        }
    }

    @Test
    void theGameOnANativeThreadReachesTheClassesOfTheAppsLoader() throws Throwable {
        assertNull(ClassLoader.getSystemClassLoader().getResource("org/game/host/GameActivity.class"),
                "the host's classes must not be on the system class path");
        URL[] jars = java.util.Arrays.stream(System.getProperty("game.app.classpath").split(File.pathSeparator))
                .map(AppClassLoaderTest::url).toArray(URL[]::new);
        try (URLClassLoader app = new URLClassLoader("app", jars, ClassLoader.getPlatformClassLoader())) {
            Class<?> game = Class.forName("org.game.host.tests.NativeThreadGame", true, app);
            assertNotSame(ClassLoader.getSystemClassLoader(), game.getClassLoader());
            game.getMethod("play").invoke(null);
        } catch (InvocationTargetException e) {
            throw e.getCause();
        }
    }
}
