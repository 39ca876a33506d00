// VKontakte's page interface: `VK.api` goes to the network's API, `VK.callMethod` opens its boxes, `VK.addCallback`
// hears its events.
var VK = (function () {
    var p = host.parameters, handlers = {};
    var failure = { error: { error_code: 10, error_msg: 'Internal server error' } };

    function send(path, body, done) {
        body.viewer_id = p.viewer_id;
        body.sid = p.sid;
        host.request('POST', 'network/vk/' + path, body, function (status, text) { done(parsed(text, failure)); });
    }
    function raise(name) {
        var args = Array.prototype.slice.call(arguments, 1), list = handlers[name] || [];
        for (var i = 0; i < list.length; i++) list[i].apply(null, args);
    }
    function box(kind, args) { host.box(kind, args, function () {}); }

    var methods = {
        showOrderBox: function (order) {
            host.box('order', order, function (answer) {
                if (answer === 'cancel') return raise('onOrderCancel');
                if (answer !== 'ok') return raise('onOrderFail', 3);
                send('order', { item: order.item, votes: order.votes, type: order.type }, function (result) {
                    result.response ? raise('onOrderSuccess', result.response.order_id)
                                    : raise('onOrderFail', result.error ? result.error.error_code : 1);
                });
            });
        },
        showSettingsBox: function (settings) {
            host.box('settings', { settings: settings }, function (answer) {
                if (answer === 'ok') raise('onSettingsChanged', settings);
            });
        },
        saveWallPost: function (hash) {
            host.box('wallPost', { hash: hash }, function (answer) {
                raise(answer === 'ok' ? 'onWallPostSave' : 'onWallPostCancel');
            });
        },
        showInstallBox: function () { box('install', {}); },
        showInviteBox: function () { box('invite', {}); },
        showRequestBox: function (uid, message, key) { box('request', { uid: uid, message: message, requestKey: key }); },
        showMerchantPaymentBox: function (params) { box('merchant', params); },
        showProfilePhotoBox: function (hash) { box('profilePhoto', { hash: hash }); },
        saveProfilePhoto: function (hash) { box('profilePhoto', { hash: hash }); },
        resizeWindow: function () {},
        scrollWindow: function () {},
        setTitle: function () {},
        setLocation: function () {},
        scrollTop: function () { raise('onScrollTop', 0); }
    };

    for (var name in { onSettingsChanged: 1, onBalanceChanged: 1, onApplicationAdded: 1, onLocationChanged: 1,
                       onWindowResized: 1, onOrderSuccess: 1, onOrderFail: 1, onOrderCancel: 1 }) {
        (function (event) {
            pageEvents[event] = function (data) { raise.apply(null, [event].concat(data instanceof Array ? data : [data])); };
        })(name);
    }

    return {
        api: function (method, params, callback) {
            var body = {};
            for (var key in params) body[key] = params[key];
            send('api/' + method, body, callback);
        },
        callMethod: function (name) {
            record('VK.callMethod', arguments);
            if (!methods[name]) throw new Error('VK.callMethod has no method ' + name);
            return methods[name].apply(null, Array.prototype.slice.call(arguments, 1));
        },
        addCallback: function (name, handler) {
            record('VK.addCallback', [name]);
            (handlers[name] = handlers[name] || []).push(handler);
        }
    };
})();
document.referrer = host.parameters.referrer;
